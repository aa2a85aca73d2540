/*
 * Tests TVarDigForm, a version dialog that fills %NAME% placeholders in two texts from a version
 * record and can offer a list of web entries with a button that opens the chosen one. WhileShown
 * queues the checks and the closing click on a zero timer before ShowVersionDialog. Because the
 * dialog is modal, that call blocks, and the timer fires inside its loop. TRecordingUrlOpener
 * keeps each address the dialog asks to open, so the test can compare them afterwards.
 */
#include "schedule/ui/VarDigForm.h"

#include "TestServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A version record with the three keys the placeholders read, so FileVersion alone varies between
// cases.
TVersionRecord Record(const std::string& fileVersion) {
    return {{"FileVersion", fileVersion},
            {"InternalName", "YorraPDA"},
            {"LegalCopyright", "Copyright (C) よらぴ"}};
}

// qFatal stops the run with the missing control's name instead of a null dereference.
template <class T> T* Find(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromUtf8(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Shows the dialog modally and runs check on it while it is open, then closes it.
void WhileShown(TVarDigForm& dialog, const QString& first, const QString& second,
                const QStringList& web, const std::function<void()>& check) {
    // The dialog is the timer's context object, so Qt drops the call if the dialog is gone first.
    // The lambda runs before ShowVersionDialog returns, while the captured references are still
    // live.
    QTimer::singleShot(0, &dialog, [&] {
        check();
        QTest::mouseClick(Find<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
    });
    dialog.ShowVersionDialog(first, second, web);
}

} // namespace

class VarDigFormTest : public QObject {
    Q_OBJECT
  private slots:
    void FillsThePlaceholdersOfBothTexts() {
        TRecordingUrlOpener urls;
        for (const auto& [versionText, partsText] :
             {std::pair{"1.2.3.4", "1/2/3/4"}, std::pair{"2.5", "2/5//"}}) {
            const QString version = QString::fromUtf8(versionText);
            const QString parts = QString::fromUtf8(partsText);
            TVarDigForm dialog(urls, Record(versionText), QIcon());
            WhileShown(dialog, "%INTERNALNAME%\nVer %FILEVERSION% (β版)",
                       "%MFILEVERSION%/%NFILEVERSION%/%RFILEVERSION%/%BFILEVERSION%", {}, [&] {
                           QCOMPARE(dialog.windowTitle(), QString("バージョン情報"));
                           QCOMPARE(Find<QLabel>(dialog, "Label1")->text(),
                                    QString("YorraPDA\nVer %1 (β版)").arg(version));
                           QCOMPARE(Find<QLabel>(dialog, "Label2")->text(), parts);
                       });
            // The closing click has ended the modal loop and hidden the dialog.
            QVERIFY(!dialog.isVisible());
        }
    }

    void WithAWebListTheDialogIsWiderAndOpensTheAddress() {
        TRecordingUrlOpener urls;
        TVarDigForm dialog(urls, Record("1.0"), QIcon());
        int narrow = 0, wide = 0;
        // With no web list, the web button and the combo are hidden.
        WhileShown(dialog, "%INTERNALNAME%", "", {}, [&] {
            narrow = dialog.width();
            QVERIFY(!Find<QPushButton>(dialog, "BitBtn2")->isVisibleTo(&dialog));
            QVERIFY(!Find<QComboBox>(dialog, "ComboBox1")->isVisibleTo(&dialog));
            auto* close = Find<QPushButton>(dialog, "BitBtn1");
            // Centred alone, with 8 pixels below.
            QCOMPARE(close->x(), (dialog.width() - close->width()) / 2);
            QCOMPARE(close->geometry().bottom() + 1 + 8, dialog.height());
        });
        // With a list, the web button and combo appear, and the first entry starts selected.
        WhileShown(dialog, "%INTERNALNAME%", "",
                   {"ほーむぺーじ https://example.jp/yorra", "ftp://example.jp"}, [&] {
                       wide = dialog.width();
                       auto* web = Find<QPushButton>(dialog, "BitBtn2");
                       auto* combo = Find<QComboBox>(dialog, "ComboBox1");
                       QVERIFY(web->isVisibleTo(&dialog));
                       QCOMPARE(web->text(), QString("Web表示"));
                       QCOMPARE(combo->currentIndex(), 0);
                       QCOMPARE(combo->toolTip(), combo->currentText());
                       // The first click opens the address part of the first entry. After
                       // switching to the second entry, the second click adds nothing, because the
                       // opened list ends with one address.
                       QTest::mouseClick(web, Qt::LeftButton);
                       combo->setCurrentIndex(1);
                       QCOMPARE(combo->toolTip(), QString("ftp://example.jp"));
                       QTest::mouseClick(web, Qt::LeftButton);
                   });
        // Showing the web controls widens the dialog.
        QVERIFY(wide > narrow);
        QCOMPARE(urls.opened, QStringList({"https://example.jp/yorra"}));
    }
};

QTEST_MAIN(VarDigFormTest)
#include "vardig_form_test.moc"
