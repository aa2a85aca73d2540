/*
 * Exercises the memo pad window: adding memos, group and word filters with their status line, the
 * hidden unlock clicks, map places, deletion prompts, open requests, damaged and unsaveable files,
 * and refused edits. TPad writes the memo file and starts the program; the form itself is created
 * on the first Open and reused by later ones, so a test can close and reopen the same window with
 * a new request. Helpers find controls by object name, type a whole memo and read back the listed
 * texts and filter groups. Checks compare the table, labels, palettes, played sounds, shown
 * messages and the saved file.
 */
#include "memo/MemoRules.h"
#include "memo/ui/FieldControls.h"
#include "memo/ui/YorraClockMemoForm.h"
#include "shell/ui/KuDBGrid.h"

#include "MemoFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace {

// The form is built lazily so a test can use the program before any window exists; later Open
// calls reuse this same form.
struct TPad {
    TMemoProgram p;
    std::unique_ptr<TYorraClockMemoForm> form;

    explicit TPad(const std::vector<TMemoProgram::TMemo>& memos) {
        p.WriteMemos(memos);
        p.Start();
    }
    // The request is set before show, so the showing already applies the requested memo, word and
    // group.
    TYorraClockMemoForm& Open(const TMemoWindowRequest& request = {}) {
        if (!form)
            form = std::make_unique<TYorraClockMemoForm>(*p.services);
        form->SetRequest(request);
        form->show();
        return *form;
    }
    template <class T> T* Find(const char* name) {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    TClientDataSet& Table() { return form->MemoClientDataSet(); }
    std::string Field(const char* name) { return Table().FieldByName(name).AsString(); }
    // findText gives -1 for a missing caption, and setCurrentIndex(-1) clears the selection
    // instead of failing.
    void SelectGroup(const char* group) {
        auto* combo = Find<QComboBox>("MemoFilterGroupComboBox");
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(group)));
    }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }
    // Types a new memo: text, group and font size, then "変更する(&Y)".
    void AddMemo(const char* text, const char* group, const char* fontSize) {
        Click("AddBitBtn");
        Find<TFieldTextEdit>("MemoDBMemo")->setPlainText(QString::fromUtf8(text));
        Find<TFieldComboBox>("MemoGroupDBComboBox")->setEditText(QString::fromUtf8(group));
        Find<TFieldComboBox>("FontSizeDBComboBox")->setEditText(QString::fromUtf8(fontSize));
        Click("DBOkBitBtn");
    }
    // Unlike a null-skipping reader, std::get throws std::bad_variant_access if a listed row's
    // memo is not a string, so every listed memo must carry text.
    QStringList Listed() {
        QStringList texts;
        TClientDataSet& t = Table();
        const int memo = t.FieldByName("MemoMemo").Index();
        for (int row = 0; row < t.RecordCount(); ++row)
            texts << QString::fromStdString(std::get<std::string>(t.ViewValue(row, memo)));
        return texts;
    }
    QStringList FilterGroups() {
        QStringList items;
        auto* combo = Find<QComboBox>("MemoFilterGroupComboBox");
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

// The memo with an empty group is expected under 未分類 together with the third one; the last flag
// marks the memo the unlock test finds locked.
const std::vector<TMemoProgram::TMemo> Memos = {
    {"NPC", "Duncan\r\nTir の村長", "http://wiki.example/duncan", "ティルコネイル", false},
    {"", "Empty group memo", "", "", false},
    {"未分類", "unclassified BANK", "", "", false},
    {"地名", "shipped memo", "", "", true},
};

} // namespace

class MemoFormTest : public QObject {
    Q_OBJECT
  private slots:
    // While "NPC" is the filter the new memo is expected to get that group despite the typed
    // "[常に表示]"; its title is the first line, "first line", and a size of 250 is stored as 100.
    void PostedGroupsTitlesAndFontSizes() {
        TPad pad(Memos);
        pad.Open();
        pad.SelectGroup("NPC");
        pad.AddMemo("first line\r\nsecond line", "[常に表示]", "250");
        QCOMPARE(pad.Field("MemoGroup"), std::string("NPC"));
        QCOMPARE(pad.Field("MemoTitle"), std::string("first line"));
        QCOMPARE(pad.Table().FieldByName("FontSize").AsInteger(), 100);
        QVERIFY(pad.Table().FieldByName("FilterCheck").AsBoolean()); // stays listed

        // Under 全て the same typed group is expected to become 未分類, and an empty size is stored as
        // 8.
        pad.SelectGroup("全て");
        pad.AddMemo("no size", "[常に表示]", "");
        QCOMPARE(pad.Field("MemoGroup"), std::string("未分類"));
        QCOMPARE(pad.Table().FieldByName("FontSize").AsInteger(), 8);
        // Emptying the text keeps the title.
        pad.Find<TFieldTextEdit>("MemoDBMemo")->setPlainText(QString());
        pad.Click("DBOkBitBtn");
        QCOMPARE(pad.Field("MemoTitle"), std::string("no size"));

        // A group typed in lower case is the list's "NPC", not an entry of its own.
        pad.SelectGroup("未分類");
        pad.AddMemo("lower case group", "npc", "12");
        // Typing "npc" must not add a group: the list stays 全て, 未分類, then NPC and 地名.
        QCOMPARE(pad.FilterGroups(), (QStringList{"全て", "未分類", "NPC", "地名"}));
        pad.SelectGroup("NPC");
        QVERIFY(pad.Listed().contains("lower case group"));

        // A new group joins the lists at once.
        pad.AddMemo("dungeon", "ダンジョン", "9");
        // A group not seen before is expected at the end of the filter list as soon as the memo is
        // saved.
        QCOMPARE(pad.FilterGroups().last(), QStringLiteral("ダンジョン"));
    }

    // Checks that each active filter turns its own control yellow and is named in the status line,
    // and that choosing 全て returns the group box to the application's palette.
    void FilterByGroupAndWordWithItsStatus() {
        TPad pad(Memos);
        pad.Open();
        auto* status = pad.Find<QLabel>("MemoFilterLabel");
        auto* word = pad.Find<QLineEdit>("MemoFilterWordEdit");
        auto* group = pad.Find<QComboBox>("MemoFilterGroupComboBox");
        QCOMPARE(status->text(), QStringLiteral("一覧はしぼりこんでいません"));
        QCOMPARE(pad.Listed().size(), 4);
        pad.SelectGroup("未分類");
        // The empty-group memo counts as 未分類, so both are listed.
        QCOMPARE(pad.Listed(), (QStringList{"Empty group memo", "unclassified BANK"}));
        QCOMPARE(status->text(), QStringLiteral("一覧は「未分類」でしぼりこんでいます"));
        QCOMPARE(group->palette().color(QPalette::Base), QColor(255, 255, 0));
        QTest::keyClicks(word, "bank");
        QCOMPARE(pad.Listed(), QStringList{"unclassified BANK"});
        QCOMPARE(status->text(), QStringLiteral("一覧は「未分類」と「bank」でしぼりこんでいます"));
        QCOMPARE(word->palette().color(QPalette::Base), QColor(255, 255, 0));
        pad.SelectGroup("全て");
        word->clear();
        QTest::keyClicks(word, "tir");
        // "tir" matches in the memo's second line and ignores case.
        QCOMPARE(pad.Listed(), QStringList{"Duncan\r\nTir の村長"}); // in any line
        QCOMPARE(status->text(), QStringLiteral("一覧は「tir」でしぼりこんでいます"));
        QCOMPARE(group->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }

    // The clicks count across two labels: one short of kMemoUnlockCount on the group label leaves
    // column 4 hidden, and a single click on Label1 completes the count.
    void UnlockClicksShowTheColumnAndLiftTheLock() {
        TPad pad(Memos);
        pad.Open();
        auto* grid = pad.Find<TKuDBGrid>("MemoKuDBGrid");
        pad.SelectGroup("地名"); // the shipped memo
        QVERIFY(pad.Find<QLabel>("SystemCheckLabel")->isVisibleTo(pad.form.get()));
        QVERIFY(grid->ReadOnly());
        QVERIFY(!pad.Find<QPushButton>("DeleteBitBtn")->isEnabled());
        auto* label = pad.Find<QLabel>("MemoGroupLabel");
        for (int i = 0; i < kMemoUnlockCount - 1; ++i)
            QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(grid->isColumnHidden(4));
        QTest::mouseClick(pad.Find<QLabel>("Label1"), Qt::LeftButton);
        QVERIFY(!grid->isColumnHidden(4)); // "常に表示" at once
        QVERIFY(grid->ReadOnly());         // the lock lifts at the next record change
        pad.SelectGroup("全て");
        QVERIFY(!grid->ReadOnly());
        QVERIFY(!grid->Columns()[3].ReadOnly); // "編集不可" itself is editable
        QVERIFY(pad.Find<QPushButton>("DeleteBitBtn")->isEnabled());
    }

    // Removing only the label must keep the area name, since the point still uses it, while
    // clearing the label's coordinates; removing the point as well clears all five map fields. The
    // file is reread without closing, so each change is saved at once.
    void LabelAndPointRemovalIsSaved() {
        TPad pad(Memos);
        pad.Open();
        pad.Table().Locate("ID", std::int32_t(1));
        pad.form->SetMapLabelPlace(nullptr, "ダンバートン", 10, 20);
        pad.form->SetMapPointPlace(nullptr, "ダンバートン", 30, 40);
        pad.form->SetMapLabelPlace(nullptr, "", 0, 0);
        TClientDataSet saved(MemoTableFields());
        saved.LoadFromFile(pad.p.dir.Path() + "YorraPDAMemo17.xml");
        saved.Locate("ID", std::int32_t(1));
        QCOMPARE(saved.FieldByName("MapAreaName").AsString(), std::string("ダンバートン"));
        QVERIFY(saved.FieldByName("MapX").IsNull());
        QCOMPARE(saved.FieldByName("MapPointX").AsInteger(), 30);
        pad.form->SetMapPointPlace(nullptr, "", 0, 0);
        saved.LoadFromFile(pad.p.dir.Path() + "YorraPDAMemo17.xml");
        saved.Locate("ID", std::int32_t(1));
        for (const char* field : {"MapAreaName", "MapX", "MapY", "MapPointX", "MapPointY"})
            QVERIFY2(saved.FieldByName(field).IsNull(), field);
    }

    // Answers are queued in order: Yes to the first confirmation and No to the second, so nothing
    // is deleted and the sounds are two window openings and then a cancel.
    void DeleteAsksTwice() {
        TPad pad(Memos);
        pad.Open();
        pad.p.messages.setNextAnswer(TMsgAnswer::Yes);
        pad.p.messages.setNextAnswer(TMsgAnswer::No);
        pad.p.sound.played.clear();
        pad.Click("DeleteBitBtn");
        QCOMPARE(pad.Table().RecordCount(), 4);
        QCOMPARE(pad.p.Sounds(),
                 (std::vector<std::string>{"YorraPDAOpenWindow.wav", "YorraPDAOpenWindow.wav",
                                           "YorraPDACancel.wav"}));
        pad.Click("DeleteBitBtn"); // Yes, Yes
        QCOMPARE(pad.Table().RecordCount(), 3);
        QCOMPARE(pad.p.messages.shown.last(),
                 QStringLiteral("本当にこのメモ消していい？\r\n"
                                "確認しないで消すとしぃ～らないぞぉ～しらないぞぉ～♪"));
        // Nothing listed: nothing asked, nothing played.
        QTest::keyClicks(pad.Find<QLineEdit>("MemoFilterWordEdit"), "zzz");
        // With nothing listed, Delete must neither ask nor play anything, so the message count and
        // the sound list are compared against their state before the click.
        const qsizetype asked = pad.p.messages.shown.size();
        pad.p.sound.played.clear();
        pad.Click("DeleteBitBtn");
        QCOMPARE(pad.p.messages.shown.size(), asked);
        QVERIFY(pad.p.sound.played.empty());
    }

    // The request is ID, word and group; an unknown group falls back to 全て, and "npc" is expected
    // to select the list's "NPC" entry.
    void RequestSelectsTheMemoAndItsGroup() {
        TPad pad(Memos);
        pad.Open({3, "", "gone group"});
        QCOMPARE(pad.Find<QComboBox>("MemoFilterGroupComboBox")->currentText(),
                 QStringLiteral("全て"));
        QCOMPARE(pad.Table().FieldByName("ID").AsInteger(), 3);
        pad.form->close();
        pad.Open({1, "duncan", "npc"});
        QCOMPARE(pad.Find<QComboBox>("MemoFilterGroupComboBox")->currentText(),
                 QStringLiteral("NPC"));
        QCOMPARE(pad.Find<QLineEdit>("MemoFilterWordEdit")->text(), QStringLiteral("duncan"));
        QCOMPARE(pad.Table().FieldByName("ID").AsInteger(), 1);
        // The program's visibility flag must follow the window: set while shown and cleared on
        // close.
        QVERIFY(pad.p.formVisible.Memo);
        pad.form->close();
        QVERIFY(!pad.p.formVisible.Memo);
    }

    // The address button is enabled only for a memo with an address; memo 2 has none.
    void AddressButtonOpensTheMemosAddress() {
        TPad pad(Memos);
        pad.Open({1, "", ""});
        QVERIFY(pad.Find<QPushButton>("URLOpenBitBtn")->isEnabled());
        pad.Click("URLOpenBitBtn");
        QCOMPARE(pad.p.urls.opened, QStringList{"http://wiki.example/duncan"});
        pad.Table().Locate("ID", std::int32_t(2));
        QVERIFY(!pad.Find<QPushButton>("URLOpenBitBtn")->isEnabled());
        QVERIFY(!pad.Find<QPushButton>("MapEditBitBtn")->isEnabled()); // no map window yet
    }

    // Half the file is kept; the form must report it once, naming the file, and stay read-only
    // with Add disabled, so the click does nothing.
    void DamagedFileIsLeftUntouched() {
        TMemoProgram p;
        p.WriteMemos(Memos);
        const std::string whole = p.dir.Read("YorraPDAMemo17.xml");
        const std::string truncated = whole.substr(0, whole.size() / 2);
        p.dir.Write("YorraPDAMemo17.xml", truncated);
        p.Start();
        TYorraClockMemoForm form(*p.services);
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].contains("YorraPDAMemo17.xml"));
        form.show();
        QVERIFY(form.findChild<QLabel*>("ReadOnlyLabel")->isVisible());
        QVERIFY(!form.findChild<QPushButton*>("AddBitBtn")->isEnabled());
        form.findChild<QPushButton*>("AddBitBtn")->click();
        form.close();
        form.show();
        form.close();
        // Showing and closing again neither repeats the message nor writes the truncated file
        // back.
        QCOMPARE(p.messages.shown.size(), 1); // said once
        QCOMPARE(p.dir.Read("YorraPDAMemo17.xml"), truncated);
        // Mended meanwhile: the next showing loads it and works normally.
        p.dir.Write("YorraPDAMemo17.xml", whole);
        // Each showing tries the load again, so restoring the file is enough for the next showing
        // to load all four memos and hide the read-only label.
        form.show();
        QVERIFY(form.TableLoaded());
        QCOMPARE(form.MemoClientDataSet().RecordCount(), 4);
        QVERIFY(!form.findChild<QLabel*>("ReadOnlyLabel")->isVisible());
    }

    // With a folder in the file's place the save on close fails; the message must name the file,
    // and the five memos (four plus the new one) stay in the table.
    void FailedSaveKeepsTheMemosAndSaysSo() {
        TPad pad(Memos);
        pad.Open();
        pad.AddMemo("kept memo", "NPC", "8");
        // The file's place is taken by a folder: the save cannot replace it.
        const std::string file = pad.p.dir.Path() + "YorraPDAMemo17.xml";
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        pad.form->close();
        QVERIFY(pad.p.messages.shown.last().startsWith("めもちょうを保存できませんでした。"));
        QVERIFY(pad.p.messages.shown.last().contains("YorraPDAMemo17.xml"));
        QCOMPARE(pad.Table().RecordCount(), 5);
        // Once the folder is gone, reopening and closing saves the kept memos, so all five reach
        // the file.
        std::filesystem::remove(file);
        pad.Open();
        pad.form->close();
        TClientDataSet saved(MemoTableFields());
        saved.LoadFromFile(file);
        QCOMPARE(saved.RecordCount(), 5);
    }

    // "big" is refused as a font size, so the record stays in Edit and closing is refused; only
    // after Cancel does close hide the window.
    void RefusedFontSizeKeepsThePadOpen() {
        TPad pad(Memos);
        pad.Open();
        pad.Table().Locate("ID", std::int32_t(1));
        pad.Find<TFieldComboBox>("FontSizeDBComboBox")->setEditText("big");
        pad.Click("DBOkBitBtn");
        QVERIFY(pad.Table().State() == TDataSetState::Edit); // the edit stays pending
        pad.form->close();
        QVERIFY(pad.form->isVisible());
        pad.Click("DBCancelBitBtn");
        pad.form->close();
        QVERIFY(!pad.form->isVisible());
    }
};

QTEST_MAIN(MemoFormTest)
#include "memo_form_test.moc"
