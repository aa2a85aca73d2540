/*
 * Tests the dialog that confirms a screenshot cut-out, which offers saving it at full size or at
 * the zoom shown in its image view. Each test builds a TAlbumTestProgram, hands its session to the
 * dialog, and loads a picture with SetRectBitmap or straight into the view. It then drives the
 * radios, tool buttons and file-size menu, and reads back captions, zoom, sounds, messages and
 * ChosenGraphic. Tests that call exec() queue their steps on a zero-delay timer so those steps run
 * inside the modal loop. The size menu is read from an ImageFileSave.ini written into the test
 * directory.
 */
#include "album/ui/YorraClockScreenShotRectDlg.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "storage/Cp932.h"

#include "AlbumTestSupport.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <stdexcept>

namespace {

using Sounds = std::vector<std::string>;

// Looks a child up by object name, so a renamed widget gives nullptr and the test crashes rather
// than fails.
QRadioButton* Radio(QWidget& dlg, const char* name) {
    return dlg.findChild<QRadioButton*>(QString::fromLatin1(name));
}

QToolButton* Button(QWidget& dlg, const char* name) {
    return dlg.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Integer division truncates: 1500 bytes gives " (1 Kbyte)" and 1023 bytes gives " (0 Kbyte)".
QString Kbyte(std::int64_t bytes) {
    return QStringLiteral(" (%1 Kbyte)").arg(bytes / 1024);
}

} // namespace

class TYorraClockScreenShotRectDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void ShowsTheCutOutWithTheSizesOfBothChoices();
    void SizeMenuComesFromTheListAndPicksTheFullPictureWhenItFits();
    void SizeChoiceTakesTheFirstZoomThatFits();
    void ALimitExactlyMetCountsAsFitting();
    void ALimitNothingMeetsWarnsAndChangesNothing();
    void AMissingSizeListSaysSoAndTheDialogNeverShows();
    void ZoomButtonsAndTheChosenGraphic();
};

void TYorraClockScreenShotRectDlgTest::ShowsTheCutOutWithTheSizesOfBothChoices() {
    TAlbumTestProgram p;
    TYorraClockScreenShotRectDlg dlg(*p.s);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("ちょっきんコピーの確認"));
    QCOMPARE(dlg.size(), QSize(385, 418));
    TMDImageViewScrollBox* view = dlg.ImageView();
    QCOMPARE(view->size(), QSize(353, 257));
    QCOMPARE(view->ImageZoomMode(), izmWholeDisp);
    const TMDBitmap cut = NoisePicture(600, 300, 1);
    dlg.SetRectBitmap(cut);
    // Whole-display mode fits 600x300 into the 353x257 view, so the zoom must drop below 100.
    QVERIFY(view->ImageZoom() < 100);
    QVERIFY(Button(dlg, "ZentaiToolButton")->isChecked());
    QCOMPARE(Radio(dlg, "NormalSaveRadioButton")->text(),
             QStringLiteral("そのままで") + Kbyte(GetJpegSize(cut, 100)));
    QCOMPARE(Radio(dlg, "ViewSaveRadioButton")->text(),
             QStringLiteral("いま上で見えている幅と高さで") +
                 Kbyte(GetJpegSize(view->DisplayedGraphic(), 100)));
    // A JPEG under 1024 bytes is 0 Kbyte.
    TMDBitmap tiny(8, 8, 24);
    QVERIFY(GetJpegSize(tiny, 100) < 1024);
    dlg.SetRectBitmap(tiny);
    QCOMPARE(Radio(dlg, "NormalSaveRadioButton")->text(), QStringLiteral("そのままで (0 Kbyte)"));
}

void TYorraClockScreenShotRectDlgTest::SizeMenuComesFromTheListAndPicksTheFullPictureWhenItFits() {
    TAlbumTestProgram p;
    const TMDBitmap cut = NoisePicture(200, 120, 2);
    const std::int64_t full = GetJpegSize(cut, 100);
    // Rounds the full JPEG size up to whole kilobytes, so the limit is at least the full size:
    // 5000 bytes gives 5 KB, which is 5120 bytes and fits.
    const std::int64_t fitting = full / 1024 + 1;
    // Written in CP932 with CRLF line ends; the second entry, 0 KB, is a limit nothing can meet.
    p.t.dir.Write("ImageFileSave.ini",
                  Utf8ToCp932(std::to_string(fitting) + " KB以下（ぴったり）\r\n0 KB\r\n"));
    TYorraClockScreenShotRectDlg dlg(*p.s);
    dlg.SetRectBitmap(cut);
    dlg.ImageView()->SetImageZoom(70);
    // Checked before showing, so the check inside the timer proves that showing resets the choice
    // to full size.
    Radio(dlg, "ViewSaveRadioButton")->setChecked(true);
    QStringList captions;
    QTimer::singleShot(0, &dlg, [&] {
        // Each showing reads the list afresh and checks the full-size choice.
        QVERIFY(Radio(dlg, "NormalSaveRadioButton")->isChecked());
        Radio(dlg, "ViewSaveRadioButton")->setChecked(true);
        for (QAction* a : dlg.FileSizeZoomPopupMenu()->actions())
            captions << a->text();
        // Reads off the sounds so far, so the final comparison sees only the menu pick's click.
        p.Sounds();
        // The first limit fits the full picture, so the normal choice wins and the zoom of 70
        // stays.
        dlg.FileSizeZoomPopupMenu()->actions().at(0)->trigger();
        dlg.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QCOMPARE(captions, (QStringList{QString::fromStdString(std::to_string(fitting)) +
                                        QStringLiteral(" KB以下（ぴったり）"),
                                    QStringLiteral("0 KB")}));
    QVERIFY(Radio(dlg, "NormalSaveRadioButton")->isChecked());
    QCOMPARE(dlg.ImageView()->ImageZoom(), 70); // the zoom is not touched
    QCOMPARE(p.Sounds(), Sounds{"Click"});      // OK closes without a sound
    QCOMPARE(dlg.ChosenGraphic(), cut);
}

void TYorraClockScreenShotRectDlgTest::SizeChoiceTakesTheFirstZoomThatFits() {
    TAlbumTestProgram p;
    TYorraClockScreenShotRectDlg dlg(*p.s);
    const TMDBitmap cut = NoisePicture(300, 200, 3);
    dlg.SetRectBitmap(cut);
    TMDImageViewScrollBox* view = dlg.ImageView();
    const std::int64_t at90 = view->GetZoomedJpegSize(90, 100);
    const std::int64_t at80 = view->GetZoomedJpegSize(80, 100);
    // A limit just above the JPEG at 80 and below the one at 90.
    const std::int64_t kb = (at80 + 1023) / 1024;
    QVERIFY(kb * 1024 < at90);
    p.Sounds();
    dlg.ChooseFileSize({"", kb});
    QCOMPARE(view->ImageZoom(), 80);
    QCOMPARE(view->ImageZoomMode(), izmZoomDisp);
    QVERIFY(Radio(dlg, "ViewSaveRadioButton")->isChecked());
    QCOMPARE(Radio(dlg, "ViewSaveRadioButton")->text(),
             QStringLiteral("いま上で見えている幅と高さで") + Kbyte(at80));
    QCOMPARE(p.Sounds(), Sounds{"Click"});
    // 300 pixels at 80 percent is 240.
    QCOMPARE(dlg.ChosenGraphic().Width(), 240);
    QCOMPARE(dlg.ChosenGraphic(), view->CreateZoomedBitmap(80));
}

void TYorraClockScreenShotRectDlgTest::ALimitExactlyMetCountsAsFitting() {
    TAlbumTestProgram p;
    TYorraClockScreenShotRectDlg dlg(*p.s);
    TMDImageViewScrollBox* view = dlg.ImageView();
    // Look for a small cut-out whose JPEG at zoom 90 is a whole number of kilobytes.
    std::int64_t at90 = 0;
    bool found = false;
    // Tries widths 30 to 66 and heights 20 to 42 until the JPEG at 90 is a whole number of
    // kilobytes. The full-size JPEG must be larger, so the full picture cannot fit and the zoom
    // path is taken.
    for (unsigned seed = 0; seed < 20000 && !found; ++seed) {
        view->LoadImageBitmap(NoisePicture(30 + seed % 37, 20 + seed / 37 % 23, seed));
        at90 = view->GetZoomedJpegSize(90, 100);
        found = at90 % 1024 == 0 && view->GetSourceJpegSize(100) > at90;
    }
    if (!found)
        QSKIP("no cut-out with a JPEG of whole kilobytes");
    // The picture went in through the view rather than SetRectBitmap, so the captions are
    // refreshed by hand.
    dlg.UpdateSizeCaptions();
    // The limit equals the zoom-90 JPEG to the byte, and it must still count as fitting.
    dlg.ChooseFileSize({"", at90 / 1024});
    QCOMPARE(view->ImageZoom(), 90);
    QVERIFY(Radio(dlg, "ViewSaveRadioButton")->isChecked());
    QCOMPARE(dlg.ChosenGraphic().Width(), view->CreateZoomedBitmap(90).Width());
}

void TYorraClockScreenShotRectDlgTest::ALimitNothingMeetsWarnsAndChangesNothing() {
    TAlbumTestProgram p;
    TYorraClockScreenShotRectDlg dlg(*p.s);
    dlg.SetRectBitmap(NoisePicture(200, 100, 4));
    dlg.ImageView()->SetImageZoom(150);
    Radio(dlg, "NormalSaveRadioButton")->setChecked(true);
    p.Sounds();
    dlg.ChooseFileSize({"ひみつ", LeadingKiloBytes("ひみつ")}); // not a number: 0 bytes
    QCOMPARE(p.t.messages.shown.last(), QStringLiteral("うわーん、その容量以下にできないょ～"));
    QCOMPARE(p.t.messages.types.back(), TMsgType::Warning);
    // The warning brings an OpenWindow sound and then a Cancel sound.
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "Cancel"}));
    QCOMPARE(dlg.ImageView()->ImageZoom(), 150);
    QVERIFY(Radio(dlg, "NormalSaveRadioButton")->isChecked());
}

void TYorraClockScreenShotRectDlgTest::AMissingSizeListSaysSoAndTheDialogNeverShows() {
    // Built with false; the checks below expect an error naming the size-list file's path.
    TAlbumTestProgram p(false);
    TYorraClockScreenShotRectDlg dlg(*p.s);
    dlg.SetRectBitmap(NoisePicture(50, 50, 5));
    bool shown = false;
    // If the dialog were shown, accept would make exec return Accepted, so a Rejected result with
    // shown still false means exec returned before the loop ran.
    QTimer::singleShot(0, &dlg, [&] {
        shown = dlg.isVisible();
        dlg.accept();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!shown);
    QCOMPARE(p.t.messages.types.back(), TMsgType::Error);
    QVERIFY(p.t.messages.shown.back().contains(
        QString::fromStdString(p.t.paths->GetImageFileSaveIniFileName())));
    // Runs the still-queued timer while dlg is alive, so its lambda never touches a destroyed
    // dialog.
    QCoreApplication::processEvents();
}

void TYorraClockScreenShotRectDlgTest::ZoomButtonsAndTheChosenGraphic() {
    TAlbumTestProgram p;
    TYorraClockScreenShotRectDlg dlg(*p.s);
    const TMDBitmap cut = TestPicture(500, 300);
    dlg.SetRectBitmap(cut);
    TMDImageViewScrollBox* view = dlg.ImageView();
    // Kept so that going back to whole display can be checked against the same fitted zoom.
    const int fitted = view->ImageZoom();
    p.Sounds();
    Button(dlg, "ZoomInToolButton")->click();
    // Zooming in leaves whole-display mode, so its button unchecks.
    QCOMPARE(view->ImageZoom(), fitted + 10);
    QVERIFY(!Button(dlg, "ZentaiToolButton")->isChecked());
    Button(dlg, "JissunToolButton")->click();
    QCOMPARE(view->ImageZoom(), 100);
    QVERIFY(Button(dlg, "JissunToolButton")->isChecked());
    Button(dlg, "ZoomOutToolButton")->click();
    // Zooming out from the actual size steps down by 10.
    QCOMPARE(view->ImageZoom(), 90);
    view->SetImageZoom(200);
    // Setting the zoom directly makes no sound, so the four clicks below all come from the
    // buttons.
    Button(dlg, "ZoomInToolButton")->click(); // held at 200, captions refreshed
    QCOMPARE(view->ImageZoom(), 200);
    QCOMPARE(Radio(dlg, "ViewSaveRadioButton")->text(),
             QStringLiteral("いま上で見えている幅と高さで") +
                 Kbyte(GetJpegSize(view->DisplayedGraphic(), 100)));
    QCOMPARE(p.Sounds(), (Sounds{"Click", "Click", "Click", "Click"}));

    // Neither choice checked is a fault of the program, said as such.
    try {
        (void)dlg.ChosenGraphic();
        QFAIL("no error");
    } catch (const std::logic_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral(
                     "保存方法の処理が足りないよ～\r\nプログラムミスなので作者に文句言ってね"));
    }
    Radio(dlg, "ViewSaveRadioButton")->setChecked(true);
    // 500 pixels at the 200 percent zoom is 1000.
    QCOMPARE(dlg.ChosenGraphic().Width(), 1000);
    Radio(dlg, "NormalSaveRadioButton")->setChecked(true);
    QCOMPARE(dlg.ChosenGraphic(), cut);
    Button(dlg, "ZentaiToolButton")->click();
    QCOMPARE(view->ImageZoomMode(), izmWholeDisp);
    QCOMPARE(view->ImageZoom(), fitted);
}

QTEST_MAIN(TYorraClockScreenShotRectDlgTest)
#include "screenshot_rect_dlg_test.moc"
