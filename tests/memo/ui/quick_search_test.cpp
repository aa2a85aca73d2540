/*
 * Runs the whole program on a test folder and checks the quick search of the main window: how the
 * filter word box turns the memo, address, web and map buttons from direct openers into result
 * menus. TSearchProgram writes the periodic files in CP932, a few memos and friends, then builds
 * the program without showing its main window. Helpers reach the quick search object, type into
 * the word box, and walk the result menu by captions. Triggering a menu item is expected to open
 * the target window on the chosen record with the word as its filter, or to hand an address to the
 * URL opener.
 */
#include "app/ui/YorraClockMainForm.h"
#include "app/ui/YorraProgram.h"
#include "maps/ui/YorraClockMapForm.h"
#include "memo/ui/QuickSearch.h"
#include "memo/ui/YorraClockAddress2Form.h"
#include "memo/ui/YorraClockMemoForm.h"
#include "shell/ui/ShineSpeedButton.h"
#include "storage/Cp932.h"

#include "MemoFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// The whole program on a folder with a few memos and friends; the main window is not shown.
struct TSearchProgram {
    TMemoProgram p;
    std::unique_ptr<TYorraProgram> program;

    // The periodic files are written through Utf8ToCp932, so the program reads them in that
    // encoding. The memos mix "npc" with "NPC" and put the placeholder [検索文字列SJIS] in an address,
    // which the web search replaces with the word.
    TSearchProgram() {
        p.dir.Write("PeriodicData/YorraPDAGate5.ini",
                    Utf8ToCp932("[MoonGate]\r\nGate1=ダンバートン\r\n"));
        p.dir.Write("PeriodicData/YorraPDAPrice.ini",
                    Utf8ToCp932("[Price]\r\nPosition1=バンホール\r\n"));
        p.WriteMemos(
            {{"NPC", "Duncan\r\nTir の村長", "http://wiki.example/duncan", "", false},
             {"地名", "Bangor bank", "", "バンホール", false},
             {"npc", "Bank clerk", "www.bank.example/", "", false},
             {"", "search [検索文字列SJIS]", "http://s.example/?q=[検索文字列SJIS]", "", false}});
        p.WriteFriends({{"Ann", "Ann", "Knights", "マリー"}, {"Bo", "Ann", "", ""}});
        p.Start();
        program = std::make_unique<TYorraProgram>(*p.services);
    }
    TYorraClockMainForm& Main() { return program->MainForm(); }
    // findChild without a name returns the first TQuickSearch below the main window; the result is
    // dereferenced unchecked.
    TQuickSearch& Search() { return *Main().findChild<TQuickSearch*>(); }
    void Type(const char* word) {
        Main().findChild<QLineEdit*>("AllFilterWordEdit")->setText(QString::fromUtf8(word));
    }
    TShineSpeedButton* Button(const char* name) {
        return Main().findChild<TShineSpeedButton*>(QString::fromLatin1(name));
    }
    QMenu* Menu() { return Search().AllFilterWordPopupMenu(); }
    // The action at a path of captions from the top of the result menu.
    QAction* Item(const QStringList& path) {
        QMenu* menu = Menu();
        QAction* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == caption)
                    found = a;
            if (!found)
                qFatal("no item %s", qPrintable(caption));
            if (found->menu())
                menu = found->menu();
        }
        return found;
    }
    // Separators are written as "-" so a whole menu compares as one list.
    QStringList Captions(QMenu* menu) {
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return captions;
    }
};

} // namespace

class QuickSearchTest : public QObject {
    Q_OBJECT
  private slots:
    // With an empty box the buttons stay transparent and open their windows directly, with no
    // menu.
    void EmptyBoxOpensTheWindowsDirectly() {
        TSearchProgram s;
        auto* edit = s.Main().findChild<QLineEdit*>("AllFilterWordEdit");
        QCOMPARE(edit->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
        QVERIFY(s.Button("MemoShineSpeedButton")->Transparent());
        QVERIFY(!s.Main().findChild<QLabel*>("FilterNextImage")->isVisibleTo(&s.Main()));
        s.Button("MemoShineSpeedButton")->Click();
        QVERIFY(s.program->MemoForm() && s.program->MemoForm()->isVisible());
        QVERIFY(!s.Menu()->isVisible());
        s.Button("AddressShineSpeedButton")->Click();
        QVERIFY(s.program->AddressForm() && s.program->AddressForm()->isVisible());
        // Enter with an empty box does nothing.
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!s.Search().FilterSelectPopupMenu()->isVisible());
        // The web button always shows its menu: without a word, the bookmarks.
        s.Button("httpShineSpeedButton")->Click();
        QCOMPARE(s.Captions(s.Menu()), (QStringList{"全て", "NPC"}));
        s.Menu()->hide();
        s.program->CloseAllQuietly();
        QVERIFY(!s.program->MemoForm()->isVisible());
    }

    // Typing "bank" turns the box yellow and the buttons into menus.
    void WordTurnsTheButtonsIntoMenus() {
        TSearchProgram s;
        s.Type("bank");
        auto* edit = s.Main().findChild<QLineEdit*>("AllFilterWordEdit");
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 255, 0));
        QVERIFY(!s.Button("MemoShineSpeedButton")->Transparent());
        // Enter opens the target chooser, captioned with the word.
        QTest::keyClick(edit, Qt::Key_Return);
        QMenu* chooser = s.Search().FilterSelectPopupMenu();
        QVERIFY(chooser->isVisible());
        QCOMPARE(chooser->actions().at(0)->text(), QStringLiteral("「bank」でしぼり込んでいます"));
        chooser->hide();

        s.Button("MemoShineSpeedButton")->Click();
        QVERIFY(s.Menu()->isVisible());
        // Only groups with a match are expected: npc for "Bank clerk" and 地名 for "Bangor bank";
        // MenuRecordIds gives their IDs, 3 then 2.
        QCOMPARE(s.Captions(s.Menu()), (QStringList{"何もしないでそのまま開く", "しぼりこんで表示",
                                                    "-", "全て", "npc", "地名"}));
        QCOMPARE(s.Search().MenuRecordIds(), (std::vector<std::string>{"3", "2"}));
        s.Menu()->hide();
        QVERIFY(!s.program->MemoForm()); // no window yet

        // Choosing a memo opens the pad on it, in its own group, with the word as filter.
        s.Item({"npc", "Bank clerk"})->trigger();
        TYorraClockMemoForm* pad = s.program->MemoForm();
        QVERIFY(pad && pad->isVisible());
        QCOMPARE(pad->MemoClientDataSet().FieldByName("ID").AsInteger(), 3);
        QCOMPARE(pad->findChild<QComboBox*>("MemoFilterGroupComboBox")->currentText(),
                 QStringLiteral("NPC"));
        QCOMPARE(pad->findChild<QLineEdit*>("MemoFilterWordEdit")->text(), QStringLiteral("bank"));

        // Again while it is visible: closed quietly and shown on the new request.
        s.p.sound.played.clear();
        s.Button("MemoShineSpeedButton")->Click();
        s.Menu()->hide();
        s.Item({"しぼりこんで表示"})->trigger();
        QVERIFY(pad->isVisible());
        QCOMPARE(pad->findChild<QComboBox*>("MemoFilterGroupComboBox")->currentText(),
                 QStringLiteral("全て"));
        for (const std::string& played : s.p.Sounds())
            QVERIFY(played != "YorraPDAOk.wav");
    }

    void FriendFromTheMenu() {
        TSearchProgram s;
        s.Type("ann");
        s.Button("AddressShineSpeedButton")->Click();
        s.Menu()->hide();
        // A friend's caption is the name followed by the other three fields, slash-separated, with
        // empty fields left blank, as in "Bo (Ann//)".
        QCOMPARE(s.Captions(s.Menu()),
                 (QStringList{"何もしないでそのまま開く", "しぼりこんで表示", "-",
                              "Ann (Ann/Knights/マリー)", "Bo (Ann//)"}));
        s.Item({"Bo (Ann//)"})->trigger();
        TYorraClockAddress2Form* list = s.program->AddressForm();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->AddresClientDataSet().FieldByName("Name").AsString(), std::string("Bo"));
        QCOMPARE(list->findChild<QLineEdit*>("AddresFilterEdit")->text(), QStringLiteral("ann"));
    }

    // The web menu lists groups of matching memos with addresses, then the two search submenus.
    void WebMenuSearchesAndOpens() {
        TSearchProgram s;
        s.Type("bank");
        s.Button("httpShineSpeedButton")->Click();
        s.Menu()->hide();
        QCOMPARE(s.Captions(s.Menu()),
                 (QStringList{"全て", "npc", "-", "キーワードを検索サイトで検索",
                              "キーワードを選んだサイト内でGoogle検索"}));
        s.Item({"全て", "Bank clerk"})->trigger();
        QCOMPARE(s.p.urls.opened.last(), QStringLiteral("http://www.bank.example/"));
        s.Item({"キーワードを検索サイトで検索", "search [検索文字列SJIS]"})->trigger();
        // The placeholder in the search address is replaced by the word, giving q=bank.
        QCOMPARE(s.p.urls.opened.last(), QStringLiteral("http://s.example/?q=bank"));
        s.Item({"キーワードを選んだサイト内でGoogle検索", "NPC", "Duncan"})->trigger();
        // The site search adds the memo's address without its scheme as inurl: after the word.
        QVERIFY(s.p.urls.opened.last().contains("q=bank inurl:wiki.example/duncan"));
        // A map place opens the main window's map window on it.
        s.Search().BuildMenu(TQuickSearchTarget::Map);
        s.Item({"全て", "Bangor bank (バンホール/)"})->trigger();
        QVERIFY(s.program->MapForm().isVisible());
    }

    // The file is damaged after startup, so the click must read it again, keep the menu closed and
    // name the file in the message.
    void UnreadableFileKeepsTheMenuClosed() {
        TSearchProgram s;
        s.p.dir.Write("YorraPDAMemo17.xml", "<?xml");
        s.Type("a");
        s.Button("MemoShineSpeedButton")->Click();
        QVERIFY(!s.Menu()->isVisible());
        QVERIFY(s.p.messages.shown.last().contains("YorraPDAMemo17.xml"));
    }
};

QTEST_MAIN(QuickSearchTest)
#include "quick_search_test.moc"
