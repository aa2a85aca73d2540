/*
 * Drives the screenshot album window through its buttons, grid, menu and dialogs, over a temporary
 * program folder with fake messages, sounds, trash and user folders. Each test builds its own
 * TAlbumTestProgram, writes pictures with chosen modification times, shows the form and checks
 * rows, the current file, the status panels and the files on disk. Sounds are drained with
 * p.Sounds() before an action so the next call returns only what that action played. Message boxes
 * take their answers from a queue filled with setNextAnswer before the click that asks.
 */
#include "album/ui/ScreenShotStringGrid.h"
#include "album/ui/YorraClockScreenShotForm.h"
#include "album/ui/YorraClockScreenShotRectDlg.h"
#include "app/ui/YorraProgram.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "storage/AtomicFile.h"

#include "AlbumTestSupport.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

using Sounds = std::vector<std::string>;

QToolButton* Button(QWidget& form, const char* name) {
    auto* b = form.findChild<QToolButton*>(QString::fromLatin1(name));
    // A missing object name stops the whole run, so a renamed button fails loudly instead of as a
    // null pointer.
    if (!b)
        qFatal("no button %s", name);
    return b;
}

QString Status(QWidget& form, int panel) {
    // Status panels are found by object name, "SSStatusPanel0" for the date and "SSStatusPanel1"
    // for the file name or folder.
    return form.findChild<QLabel*>(QStringLiteral("SSStatusPanel%1").arg(panel))->text();
}

QString FileOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// The buttons that need a picture, disabled in an empty album; RectCopyToolButton and
// CloseToolButton are not among them and stay enabled.
const char* const kListButtons[] = {
    "NextToolButton",   "PriorToolButton",   "ZentaiToolButton",          "JissunToolButton",
    "ZoomInToolButton", "ZoomOutToolButton", "FileDesktopCopyToolButton", "GomibakoToolButton"};

// Three pictures of 10:00, 11:00 ("ELEVEN.JPG", capital extension) and 12:00, and a ".jpeg"
// file of 13:00 that is no screenshot.
void WriteThreeShots(TAlbumTestProgram& p) {
    WriteShot(p.shots + "ten.jpg", LocalSeconds(2026, 12, 11, 10, 0), 320, 200, 0);
    WriteShot(p.shots + "ELEVEN.JPG", LocalSeconds(2026, 12, 11, 11, 0), 300, 180, 1);
    WriteShot(p.shots + "twelve.jpg", LocalSeconds(2026, 12, 11, 12, 0), 280, 160, 2);
    WriteShot(p.shots + "later.jpeg", LocalSeconds(2026, 12, 11, 13, 0));
}

// Answers the cut-out dialog once it shows: OK, or Cancel.
void AnswerRectDlg(TYorraClockScreenShotForm& form, bool ok) {
    // The zero-time shot runs from the event loop the dialog enters once it shows, so this must be
    // set up before the call that opens the dialog.
    QTimer::singleShot(0, &form, [&form, ok] {
        TYorraClockScreenShotRectDlg* dlg = form.RectDlg();
        QVERIFY(dlg && dlg->isVisible());
        QTest::mouseClick(dlg->findChild<QPushButton*>(ok ? QStringLiteral("OKBtn")
                                                          : QStringLiteral("CancelBtn")),
                          Qt::LeftButton);
    });
}

void CutOut(TYorraClockScreenShotForm& form, int w, int h) {
    TMDImageViewScrollBox* view = form.ImageView();
    const TMDBitmap cut = view->SourceGraphic().Copy(10, 10, 10 + w, 10 + h);
    // Hands the view a rectangle and its pixels as if the mouse had drawn it from 10, 10, which
    // starts the save of a cut-out.
    view->OnImageRect(view, mtmMouseRect, 10, 10, 10 + w, 10 + h, cut);
}

} // namespace

class TYorraClockScreenShotFormTest : public QObject {
    Q_OBJECT
  private slots:
    void ListsNewestFirstAndStepsUpToTheEnds();
    void GridKeysAndClicksShowTheChosenPicture();
    void ZoomButtonsFollowTheViewAndTheMenuMirrorsThem();
    void TrashKeepsThePlaceAndDisablesTheButtonsAfterTheLastPicture();
    void AFailedMoveToTheTrashSaysSoAndKeepsThePicture();
    void DesktopCopyReplacesTheCopyOfTheSameName();
    void AFailedDesktopCopySaysSoInsteadOfSuccess();
    void CutOutsAreSavedAsNumberedJpegsOnTheDesktop();
    void ACutOutWithoutTheSizeListSavesNothing();
    void AMissingFolderOpensEmptyAndSaysWhereItLooks();
    void AnUnreadablePictureIsReportedAndTheAlbumStaysUsable();
    void ClosingRestoringAndTheProgram();
};

void TYorraClockScreenShotFormTest::ListsNewestFirstAndStepsUpToTheEnds() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    auto* grid = form.Grid();
    auto* model = static_cast<TScreenShotGridModel*>(grid->model());
    // Grid rows count from 1 with the newest first; column 0 holds the mark, 1 the date and 2 the
    // file name.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->CellText(1, 2), QStringLiteral("twelve.jpg"));
    QCOMPARE(model->CellText(2, 2), QStringLiteral("ELEVEN.JPG"));
    QCOMPARE(model->CellText(3, 2), QStringLiteral("ten.jpg"));
    QCOMPARE(model->CellText(1, 1), QStringLiteral("2026/12/11 12:00:00"));
    QCOMPARE(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("日時"));
    QCOMPARE(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("ファイル名"));
    // The newest is selected, marked and shown.
    QCOMPARE(form.CurrentRow(), 1);
    QCOMPARE(grid->SelectedRow(), 1);
    QCOMPARE(model->CellText(1, 0), QStringLiteral("●"));
    QCOMPARE(model->CellText(2, 0), QString());
    QCOMPARE(form.CurrentFile(), QString::fromStdString(p.shots + "twelve.jpg"));
    // The width of twelve.jpg as written, so the newest picture is the one loaded.
    QCOMPARE(form.ImageView()->SourceGraphic().Width(), 280);
    QCOMPARE(Status(form, 0), QStringLiteral("2026/12/11 12:00:00"));
    QCOMPARE(Status(form, 1), QStringLiteral("twelve.jpg"));
    QVERIFY(p.t.formVisible.ScreenShot);
    p.Sounds();

    // Newer from the newest does nothing, not even a sound.
    Button(form, "NextToolButton")->click();
    QCOMPARE(form.CurrentRow(), 1);
    QCOMPARE(p.Sounds(), Sounds{});
    Button(form, "PriorToolButton")->click();
    QCOMPARE(form.CurrentRow(), 2);
    QCOMPARE(grid->SelectedRow(), 2);
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("ELEVEN.JPG"));
    QCOMPARE(model->CellText(1, 0), QString());
    QCOMPARE(model->CellText(2, 0), QStringLiteral("●"));
    QCOMPARE(Status(form, 0), QStringLiteral("2026/12/11 11:00:00"));
    QCOMPARE(p.Sounds(), Sounds{"Click"});
    Button(form, "PriorToolButton")->click();
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("ten.jpg"));
    Button(form, "PriorToolButton")->click(); // the oldest: nothing more
    QCOMPARE(form.CurrentRow(), 3);
    QCOMPARE(p.Sounds(), Sounds{"Click"});
    Button(form, "NextToolButton")->click();
    QCOMPARE(form.CurrentRow(), 2);
    // Stepping leaves the cut-out tool.
    Button(form, "RectCopyToolButton")->click();
    // The cut-out tool is on only until the next step.
    QCOMPARE(form.ImageView()->ImageMouseTool(), mtmMouseRect);
    Button(form, "NextToolButton")->click();
    QCOMPARE(form.ImageView()->ImageMouseTool(), mtmMouseMove);
    QVERIFY(!Button(form, "RectCopyToolButton")->isChecked());
}

void TYorraClockScreenShotFormTest::GridKeysAndClicksShowTheChosenPicture() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    auto* grid = form.Grid();
    grid->setFocus();
    p.Sounds();
    // Up and down only move the selection.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->SelectedRow(), 2);
    QCOMPARE(form.CurrentRow(), 1);
    QCOMPARE(p.Sounds(), Sounds{});
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(form.CurrentRow(), 2);
    QCOMPARE(p.Sounds(), Sounds{"Click"});
    QTest::keyClick(grid, Qt::Key_Down);
    form.ImageView()->SetImageMouseTool(mtmMouseRect);
    QTest::keyClick(grid, Qt::Key_Right); // the release shows the picture
    QCOMPARE(form.CurrentRow(), 3);
    QCOMPARE(form.ImageView()->ImageMouseTool(), mtmMouseMove);
    QCOMPARE(p.Sounds(), Sounds{"Click"});
    // A left click on a row shows it; the right button does nothing.
    const QRect first = grid->visualRect(grid->model()->index(0, 2));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, first.center());
    QCOMPARE(form.CurrentRow(), 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(form.CurrentRow(), 1);
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("twelve.jpg"));
    QCOMPARE(p.Sounds(), Sounds{"Click"});
}

void TYorraClockScreenShotFormTest::ZoomButtonsFollowTheViewAndTheMenuMirrorsThem() {
    TAlbumTestProgram p;
    // A picture large enough that fitting it to the window takes a zoom under 80, so one step in
    // stays below 100.
    WriteShot(p.shots + "big.jpg", LocalSeconds(2026, 1, 1, 9, 0), 2000, 1200);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    TMDImageViewScrollBox* view = form.ImageView();
    QCOMPARE(view->ImageZoomMode(), izmWholeDisp);
    QVERIFY(Button(form, "ZentaiToolButton")->isChecked());
    QVERIFY(!Button(form, "JissunToolButton")->isChecked());
    const int fitted = view->ImageZoom();
    QVERIFY(fitted < 80);
    p.Sounds();
    Button(form, "ZoomInToolButton")->click();
    // A step in starts from the fitted zoom and leaves fit-to-window mode.
    QCOMPARE(view->ImageZoom(), fitted + 20);
    QCOMPARE(view->ImageZoomMode(), izmZoomDisp);
    QVERIFY(!Button(form, "ZentaiToolButton")->isChecked());
    Button(form, "JissunToolButton")->click();
    QCOMPARE(view->ImageZoom(), 100);
    QVERIFY(Button(form, "JissunToolButton")->isChecked());
    QCOMPARE(p.Sounds(), (Sounds{"Click", "Click"}));
    Button(form, "ZoomInToolButton")->click(); // nothing at 100
    QCOMPARE(view->ImageZoom(), 100);
    QCOMPARE(p.Sounds(), Sounds{});
    Button(form, "ZoomOutToolButton")->click();
    QCOMPARE(view->ImageZoom(), 80);
    QVERIFY(!Button(form, "JissunToolButton")->isChecked());
    // The zoom stays from picture to picture.
    form.RefreshList(1, 1);
    QCOMPARE(view->ImageZoom(), 80);

    // The menu mirrors the buttons' state when it opens, and runs them.
    QMenu* menu = form.findChild<QMenu*>(QStringLiteral("MapPopupMenu"));
    QVERIFY(menu);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"全体", "実寸", "大きく", "小さく", "-", "新しい", "古い", "-",
                                    "机の上にコピー", "ちょっきんコピー"}));
    Button(form, "RectCopyToolButton")->click();
    // Emitting aboutToShow by hand runs the sync with the buttons without opening the menu.
    emit menu->aboutToShow();
    QAction* rect = form.findChild<QAction*>(QStringLiteral("RectCopyMenuItem"));
    QVERIFY(rect->isChecked());
    QVERIFY(!form.findChild<QAction*>(QStringLiteral("ZentaiMenuItem"))->isChecked());
    // Choosing the whole-picture view also puts the mouse back to moving.
    form.findChild<QAction*>(QStringLiteral("ZentaiMenuItem"))->trigger();
    QCOMPARE(view->ImageZoomMode(), izmWholeDisp);
    QCOMPARE(view->ImageMouseTool(), mtmMouseMove);
    // The cut-out item toggles the tool on and off.
    rect->trigger();
    QCOMPARE(view->ImageMouseTool(), mtmMouseRect);
    rect->trigger();
    QCOMPARE(view->ImageMouseTool(), mtmMouseMove);
}

void TYorraClockScreenShotFormTest::TrashKeepsThePlaceAndDisablesTheButtonsAfterTheLastPicture() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    Button(form, "PriorToolButton")->click();
    Button(form, "PriorToolButton")->click();
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("ten.jpg"));
    p.Sounds();

    // No at the first or the second question keeps the picture.
    p.t.messages.setNextAnswer(TMsgAnswer::No);
    Button(form, "GomibakoToolButton")->click();
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "Cancel"}));
    p.t.messages.setNextAnswer(TMsgAnswer::Yes);
    p.t.messages.setNextAnswer(TMsgAnswer::No);
    Button(form, "GomibakoToolButton")->click();
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "OpenWindow", "Cancel"}));
    QVERIFY(p.t.recycleBin.given.empty());

    // Yes twice: the last row's picture goes, the new last row is selected and shown.
    const int asked = p.t.messages.shown.size();
    Button(form, "GomibakoToolButton")->click();
    QCOMPARE(p.t.messages.shown.size(), asked + 2);
    QCOMPARE(p.t.messages.shown[asked],
             QStringLiteral("いま見えてる、すくりーんしょっとの\r\nten.jpg\r\nをごみ箱に捨てちゃう"
                            "けど、いいかなぁ？"));
    QCOMPARE(p.t.messages.types[asked], TMsgType::Information);
    QCOMPARE(p.t.messages.types[asked + 1], TMsgType::Warning);
    QCOMPARE(p.t.recycleBin.given, std::vector<std::string>{p.shots + "ten.jpg"});
    QVERIFY(!std::filesystem::exists(p.shots + "ten.jpg"));
    QVERIFY(std::filesystem::exists(p.t.recycleBin.folder / "ten.jpg"));
    QCOMPARE(form.Grid()->model()->rowCount(), 2);
    // After the last row goes, the new last row is chosen.
    QCOMPARE(form.CurrentRow(), 2);
    QCOMPARE(form.Grid()->SelectedRow(), 2);
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("ELEVEN.JPG"));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "OpenWindow", "Click"}));

    // The first row: the picture below moves up into it.
    Button(form, "NextToolButton")->click();
    Button(form, "GomibakoToolButton")->click();
    QCOMPARE(form.CurrentRow(), 1);
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("ELEVEN.JPG"));

    // The only picture: an empty, disabled album that shows nothing.
    Button(form, "GomibakoToolButton")->click();
    // Three pictures in all have gone to the fake trash.
    QCOMPARE(p.t.recycleBin.given.size(), 3u);
    QVERIFY(!form.Grid()->isEnabled());
    for (const char* name : kListButtons)
        QVERIFY2(!Button(form, name)->isEnabled(), name);
    QVERIFY(Button(form, "RectCopyToolButton")->isEnabled());
    QVERIFY(Button(form, "CloseToolButton")->isEnabled());
    QVERIFY(!form.ImageView()->HasImage());
    QVERIFY(form.CurrentFile().isEmpty());
    // An empty album still shows one blank row.
    QCOMPARE(static_cast<TScreenShotGridModel*>(form.Grid()->model())->CellText(1, 2), QString());

    // Pictures at the next showing enable everything again.
    form.close();
    WriteShot(p.shots + "new.jpg", LocalSeconds(2026, 12, 12, 9, 0));
    form.show();
    QVERIFY(form.Grid()->isEnabled());
    for (const char* name : kListButtons)
        QVERIFY2(Button(form, name)->isEnabled(), name);
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("new.jpg"));
}

void TYorraClockScreenShotFormTest::AFailedMoveToTheTrashSaysSoAndKeepsThePicture() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    Button(form, "PriorToolButton")->click();
    // The fake trash refuses; its reason text must reach the error message along with the file
    // name.
    p.t.recycleBin.fail = true;
    p.Sounds();
    Button(form, "GomibakoToolButton")->click();
    QCOMPARE(p.t.recycleBin.given.size(), 1u);
    QVERIFY(std::filesystem::exists(p.shots + "ELEVEN.JPG"));
    QCOMPARE(p.t.messages.types.back(), TMsgType::Error);
    QVERIFY(p.t.messages.shown.back().contains(QStringLiteral("ELEVEN.JPG")));
    QVERIFY(p.t.messages.shown.back().contains(QStringLiteral("no trash on this file system")));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "OpenWindow", "Cancel"}));
    QCOMPARE(form.Grid()->model()->rowCount(), 3);
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("ELEVEN.JPG"));
    QVERIFY(Button(form, "GomibakoToolButton")->isEnabled());
}

void TYorraClockScreenShotFormTest::DesktopCopyReplacesTheCopyOfTheSameName() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    const std::string copy = p.desktop + "twelve.jpg";
    p.Sounds();
    // A No keeps the desktop free of the copy and plays Cancel.
    p.t.messages.setNextAnswer(TMsgAnswer::No);
    Button(form, "FileDesktopCopyToolButton")->click();
    QVERIFY(!std::filesystem::exists(copy));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "Cancel"}));

    Button(form, "FileDesktopCopyToolButton")->click();
    QCOMPARE(
        p.t.messages.shown.last(2),
        (QStringList{QStringLiteral("いま見えてる、すくりーんしょっと\r\ntwelve.jpg\r\nのコピーを"
                                    "机の上に置くけどいいかなぁ？"),
                     QStringLiteral("twelve.jpg\r\nのコピーを机の上に置いたよ")}));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "OpenWindow", "Ok"}));
    const auto original = ReadFileBytes(p.shots + "twelve.jpg");
    QCOMPARE(ReadFileBytes(copy), original);

    // A second copy replaces the first, without asking about it.
    WriteFileAtomic(copy, "edited by the user");
    Button(form, "FileDesktopCopyToolButton")->click();
    QCOMPARE(ReadFileBytes(copy), original);
    // A plain copy keeps the picture's own name and never takes the cut-out prefix.
    QVERIFY(!std::filesystem::exists(p.desktop + "ちょっきん ～ twelve.jpg"));
}

void TYorraClockScreenShotFormTest::AFailedDesktopCopySaysSoInsteadOfSuccess() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    // A desktop that does not exist makes the copy fail.
    p.t.userFolders.desktop = p.t.dir.Path() + "no such desktop";
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    p.Sounds();
    Button(form, "FileDesktopCopyToolButton")->click();
    QCOMPARE(p.t.messages.types.back(), TMsgType::Error);
    QVERIFY(p.t.messages.shown.back().startsWith(
        QStringLiteral("twelve.jpg\r\nのコピーを机の上に置けなかったよ～")));
    QVERIFY(
        !p.t.messages.shown.contains(QStringLiteral("twelve.jpg\r\nのコピーを机の上に置いたよ")));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "Cancel"}));
}

void TYorraClockScreenShotFormTest::CutOutsAreSavedAsNumberedJpegsOnTheDesktop() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    Button(form, "RectCopyToolButton")->click();
    QCOMPARE(form.ImageView()->ImageMouseTool(), mtmMouseRect);
    QVERIFY(Button(form, "RectCopyToolButton")->isChecked());
    p.Sounds();

    AnswerRectDlg(form, true);
    CutOut(form, 50, 30);
    // The first cut-out gets the plain prefixed name, the next "(2) "; both are JPEGs of the cut
    // size.
    const std::string first = p.desktop + "ちょっきん ～ twelve.jpg";
    QVERIFY(std::filesystem::exists(first));
    QCOMPARE(LoadJpegFile(first).Width(), 50);
    QCOMPARE(LoadJpegFile(first).Height(), 30);
    QCOMPARE(p.t.messages.shown.last(),
             QStringLiteral("ちょっきん ～ twelve.jpg\r\nという名前で机の上に置いたよ"));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "OpenWindow", "Ok"}));
    // The tool stays on for the next cut-out.
    QCOMPARE(form.ImageView()->ImageMouseTool(), mtmMouseRect); // ready for the next

    AnswerRectDlg(form, true);
    CutOut(form, 40, 20);
    const std::string second = p.desktop + "ちょっきん ～ (2) twelve.jpg";
    QVERIFY(std::filesystem::exists(second));
    QCOMPARE(LoadJpegFile(second).Width(), 40);
    QCOMPARE(LoadJpegFile(first).Width(), 50); // the first is untouched
    QCOMPARE(p.t.messages.shown.last(),
             QStringLiteral("ちょっきん ～ (2) twelve.jpg\r\nという名前で机の上に置いたよ"));

    // Cancel saves nothing; the dialog is the album's own, kept until the album closes.
    QPointer<TYorraClockScreenShotRectDlg> dlg = form.RectDlg();
    p.Sounds();
    AnswerRectDlg(form, false);
    CutOut(form, 30, 30);
    QVERIFY(!std::filesystem::exists(p.desktop + "ちょっきん ～ (3) twelve.jpg"));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "Cancel"}));
    QCOMPARE(form.RectDlg(), dlg.data());
    form.close();
    QVERIFY(!form.RectDlg());
    // QTRY_VERIFY keeps the event loop running until the pointer clears, so a deferred deletion
    // also passes.
    QTRY_VERIFY(!dlg);
}

void TYorraClockScreenShotFormTest::ACutOutWithoutTheSizeListSavesNothing() {
    TAlbumTestProgram p(false);
    WriteThreeShots(p);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    p.Sounds();
    // Without ImageFileSave.ini there are no limits to offer, so an error naming the file comes
    // instead.
    CutOut(form, 50, 30); // the dialog never shows
    QCOMPARE(p.t.messages.types.back(), TMsgType::Error);
    QVERIFY(p.t.messages.shown.back().contains(QStringLiteral("ImageFileSave.ini")));
    QVERIFY(std::filesystem::is_empty(p.desktop));
    QCOMPARE(p.Sounds(), (Sounds{"OpenWindow", "Cancel"}));
}

void TYorraClockScreenShotFormTest::AMissingFolderOpensEmptyAndSaysWhereItLooks() {
    TAlbumTestProgram p;
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    QVERIFY(!form.Grid()->isEnabled());
    // A missing folder opens without any message box; the status shows the folder it looked in.
    QCOMPARE(form.Grid()->model()->rowCount(), 1);
    for (const char* name : kListButtons)
        QVERIFY2(!Button(form, name)->isEnabled(), name);
    QVERIFY(!form.ImageView()->HasImage());
    QCOMPARE(Status(form, 0), QStringLiteral("すくりーんしょっとがないよ"));
    QCOMPARE(Status(form, 1), QString::fromStdString(p.shots));
    QVERIFY(p.t.messages.shown.isEmpty());
    // A folder holding no ".jpg" is the same.
    WriteShot(p.shots + "only.jpeg", LocalSeconds(2026, 1, 1, 1, 0));
    // A folder holding only ".jpeg" files counts as empty.
    form.RefreshList(1, 1);
    QVERIFY(!Button(form, "GomibakoToolButton")->isEnabled());
}

void TYorraClockScreenShotFormTest::AnUnreadablePictureIsReportedAndTheAlbumStaysUsable() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    const std::string broken = p.shots + "broken.jpg";
    WriteFileAtomic(broken, "not a picture");
    // 14:00 makes the broken file the newest, so it is the one chosen when the album opens.
    const timeval times[2] = {{LocalSeconds(2026, 12, 11, 14, 0), 0},
                              {LocalSeconds(2026, 12, 11, 14, 0), 0}};
    ::utimes(broken.c_str(), times);
    TYorraClockScreenShotForm form(*p.s);
    form.show();
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("broken.jpg"));
    QCOMPARE(p.t.messages.types.back(), TMsgType::Error);
    QVERIFY(p.t.messages.shown.back().contains(QStringLiteral("broken.jpg")));
    QVERIFY(!form.ImageView()->HasImage());
    // The error leaves the other pictures reachable.
    QVERIFY(Button(form, "PriorToolButton")->isEnabled());
    Button(form, "PriorToolButton")->click();
    QCOMPARE(FileOf(form.CurrentFile()), QStringLiteral("twelve.jpg"));
    QVERIFY(form.ImageView()->HasImage());
}

void TYorraClockScreenShotFormTest::ClosingRestoringAndTheProgram() {
    TAlbumTestProgram p;
    WriteThreeShots(p);
    {
        TYorraClockScreenShotForm form(*p.s);
        QCOMPARE(form.size(), QSize(492, 473));
        QCOMPARE(form.minimumSize(), QSize(300, 300));
        QCOMPARE(form.windowTitle(), QStringLiteral("おもいであるばむ"));
        form.show();
        QVERIFY(p.t.formVisible.ScreenShot);
        p.Sounds();
        // Closing plays Ok, clears the picture and the visible flag.
        Button(form, "CloseToolButton")->click();
        QVERIFY(!form.isVisible());
        QVERIFY(!p.t.formVisible.ScreenShot);
        QVERIFY(!form.ImageView()->HasImage());
        QCOMPARE(p.Sounds(), Sounds{"Ok"});
        form.show();
        // The mask is empty once the closing animation is over, so the window shows whole again.
        QVERIFY(form.mask().isEmpty()); // whole again after the closing animation
        // A silent close plays no sound.
        form.SetSilentClose(true);
        form.close();
        QCOMPARE(p.Sounds(), Sounds{});

        form.show();
        form.setWindowState(Qt::WindowMaximized);
        // The last state remembers maximized while the window is minimized, and restoring brings
        // it back.
        QCOMPARE(form.LastWindowState(), Qt::WindowStates(Qt::WindowMaximized));
        form.setWindowState(Qt::WindowMinimized);
        QCOMPARE(form.LastWindowState(), Qt::WindowStates(Qt::WindowMaximized));
        form.RestoreFromMinimized();
        QCOMPARE(form.windowState(), Qt::WindowStates(Qt::WindowMaximized));
    }

    // The program creates the album at start and opens it for the main window's command.
    TYorraProgram program(*p.s);
    TYorraClockScreenShotForm& album = program.ScreenShotForm();
    QVERIFY(!album.isVisible());
    p.Sounds();
    program.Open(TWindowCommand::ScreenShot);
    QVERIFY(album.isVisible());
    QVERIFY(p.t.formVisible.ScreenShot);
    QCOMPARE(p.Sounds(), Sounds{"OpenWindow"});
    album.setWindowState(Qt::WindowMinimized);
    // Opening a minimized album brings it back.
    program.Open(TWindowCommand::ScreenShot);
    QVERIFY(!album.isMinimized());
    p.Sounds();
    // Closing quietly plays nothing.
    program.CloseAllQuietly();
    QVERIFY(!album.isVisible());
    QVERIFY(!p.t.formVisible.ScreenShot);
    QCOMPARE(p.Sounds(), Sounds{});
}

// The moc output is included because the test class is declared in this file.
QTEST_MAIN(TYorraClockScreenShotFormTest)
#include "screenshot_form_test.moc"
