/*
 * Drives the friend-list window through its child controls, looked up by object name, and checks
 * the table, the owned-character list, labels, messages and saved files. TList writes the friend
 * file, starts the program and only then builds the form from the started program's services, so
 * every test begins with a loaded list. Each test clicks buttons and edits fields the way a user
 * would, then compares what the form shows or saves. A control name that no longer exists stops
 * the whole run in Find instead of failing later on a null pointer.
 */
#include "memo/ui/FieldControls.h"
#include "memo/ui/YorraClockAddress2Form.h"
#include "shell/ui/KuDBGrid.h"

#include "MemoFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Holds one started program and its form; because p is declared before form, the form is destroyed
// first and never outlives the services it was built from.
struct TList {
    TMemoProgram p;
    std::unique_ptr<TYorraClockAddress2Form> form;

    explicit TList(const std::vector<TMemoProgram::TFriend>& friends) {
        p.WriteFriends(friends);
        p.Start();
        form = std::make_unique<TYorraClockAddress2Form>(*p.services);
    }
    // findChild searches all descendants by object name; qFatal aborts the test binary, so a
    // renamed control is reported by name rather than as a crash.
    template <class T> T* Find(const char* name) {
        T* child = form->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    TClientDataSet& Table() { return form->AddresClientDataSet(); }
    void Click(const char* button) { Find<QPushButton>(button)->click(); }
    // Reads the Name column through ViewValue row by row; std::get_if returns null for any
    // non-string value, so such rows are skipped rather than throwing.
    QStringList Names(TClientDataSet& t) {
        QStringList names;
        const int name = t.FieldByName("Name").Index();
        for (int row = 0; row < t.RecordCount(); ++row)
            if (const auto* s = std::get_if<std::string>(&t.ViewValue(row, name)))
                names << QString::fromStdString(*s);
        return names;
    }
    QStringList Owned() { return Names(form->SoulStreamClientDataSet()); }
    std::string Snapshot() { return p.dir.Read("YorraPDASoulStream.xml"); }
};

// The second field is the main character's name, so Bo belongs to Ann's player: a filter on "ann"
// lists both Ann and Bo. The fourth field feeds the server list, where Cid's value is expected
// last.
const std::vector<TMemoProgram::TFriend> Friends = {
    {"Ann", "Ann", "Knights", "マリー"},
    {"Bo", "Ann", "", "ルエリ"},
    {"Cid", "Cid", "Knights", "Tarlach2"},
};

} // namespace

class AddressFormTest : public QObject {
    Q_OBJECT
  private slots:
    // setText alone never emits textEdited in Qt, so the tests emit it by hand to reach the form's
    // edit handling.
    void EmptyMainNameTakesTheNameAndListsItself() {
        TList list(Friends);
        list.form->show();
        list.Click("AddBitBtn1");
        list.Find<TFieldLineEdit>("NameDBEdit")->setText("Dee");
        emit list.Find<TFieldLineEdit>("NameDBEdit")->textEdited("Dee");
        list.Click("DBOkBitBtn");
        QCOMPARE(list.Table().FieldByName("MainName").AsString(), std::string("Dee"));
        QCOMPARE(list.Owned(), QStringList{"Dee"});
        QCOMPARE(list.Find<QGroupBox>("TemochiGroupBox")->title(),
                 QStringLiteral(" Dee (Dee) の手持ちキャラクタ "));
    }

    void OwnedCharactersShareTheMainName() {
        TList list(Friends);
        list.form->show();
        // Locating Bo must list every character sharing the main name Ann, Ann included.
        list.Table().Locate("ID", std::int32_t(2)); // Bo, main character Ann
        QCOMPARE(list.Owned(), (QStringList{"Ann", "Bo"}));
        // A second character of Ann's player.
        list.Click("AddBitBtn2");
        QCOMPARE(list.Table().FieldByName("MainName").AsString(), std::string("Ann"));
        list.Find<TFieldLineEdit>("NameDBEdit")->setText("Eve");
        emit list.Find<TFieldLineEdit>("NameDBEdit")->textEdited("Eve");
        list.Click("DBOkBitBtn");
        QCOMPARE(list.Owned(), (QStringList{"Ann", "Bo", "Eve"}));
        list.Table().Locate("ID", std::int32_t(1));
        QCOMPARE(list.Owned(), (QStringList{"Ann", "Bo", "Eve"}));
        // The server list offers the presets first, then the table's servers.
        auto* servers = list.Find<TFieldComboBox>("ServerDBComboBox");
        QCOMPARE(servers->itemText(0), QStringLiteral("キホール"));
        QCOMPARE(servers->itemText(servers->count() - 1), QStringLiteral("Tarlach2"));
    }

    // QTest::keyClicks types real keys, so textEdited fires without help; "ann" is expected to
    // match Ann by name and Bo by main name, ignoring case.
    void FilterOnNameAndMainName() {
        TList list(Friends);
        list.form->show();
        auto* edit = list.Find<QLineEdit>("AddresFilterEdit");
        QTest::keyClicks(edit, "ann");
        QCOMPARE(list.Names(list.Table()), (QStringList{"Ann", "Bo"}));
        QCOMPARE(list.Find<QLabel>("AddresFilterLabel")->text(),
                 QStringLiteral("一覧は「ann」でキャラ名・ﾒｲﾝｷｬﾗ名でしぼりこんでいます"));
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(255, 255, 0));
        edit->clear();
        QTest::keyClicks(edit, "c");
        // After "c" only Cid is listed, so the current entry is Cid and the button copies its main
        // name into the box.
        list.Click("SetAddresFilterBitBtn"); // the current entry's main name: Cid
        QCOMPARE(edit->text(), QStringLiteral("Cid"));
        QCOMPARE(list.Names(list.Table()), QStringList{"Cid"});
    }

    // The snapshot is overwritten with "stale" after creation, so a differing file afterwards
    // proves that Cancel wrote it again.
    void CancelRewritesTheSnapshot() {
        TList list(Friends);
        QVERIFY(!list.Snapshot().empty()); // written at creation
        list.form->show();
        list.p.dir.Write("YorraPDASoulStream.xml", "stale");
        list.Find<TFieldLineEdit>("NameDBEdit")->setText("Changed");
        emit list.Find<TFieldLineEdit>("NameDBEdit")->textEdited("Changed");
        list.Click("DBCancelBitBtn");
        QVERIFY(list.Snapshot() != "stale");
        QCOMPARE(list.Owned(), (QStringList{"Ann", "Bo"}));
    }

    // With "zzz" nothing is listed; the three expected messages are the two confirmations,
    // answered Yes, and then the notice that nobody is listed.
    void DeleteWithNothingListed() {
        TList list(Friends);
        list.form->show();
        QTest::keyClicks(list.Find<QLineEdit>("AddresFilterEdit"), "zzz");
        list.Click("DeleteBitBtn"); // Yes, Yes
        QCOMPARE(list.p.messages.shown.size(), 3);
        QCOMPARE(list.p.messages.shown.last(), QStringLiteral("消す人が一覧にいないよ。"));
        // clear() does not emit textEdited either, so the empty text is signalled by hand to lift
        // the filter and list all three friends again.
        list.Find<QLineEdit>("AddresFilterEdit")->clear();
        emit list.Find<QLineEdit>("AddresFilterEdit")->textEdited(QString());
        QCOMPARE(list.Table().RecordCount(), 3);
        list.Table().Locate("ID", std::int32_t(3));
        list.Click("DeleteBitBtn");
        QCOMPARE(list.Table().RecordCount(), 2);
        // Closing the form is what saves; the file is then reloaded into a fresh table to count
        // the rows really written.
        list.form->close();
        TClientDataSet saved(AddressTableFields());
        saved.LoadFromFile(list.p.dir.Path() + "YorraPDAAddres4.xml");
        QCOMPARE(saved.RecordCount(), 2);
    }

    // Cutting the last 40 bytes damages the file; one message is expected at creation, the form
    // shows as read-only, and closing must neither rewrite the file nor repeat the message.
    void DamagedFileIsLeftUntouched() {
        TMemoProgram p;
        p.WriteFriends(Friends);
        const std::string whole = p.dir.Read("YorraPDAAddres4.xml");
        p.dir.Write("YorraPDAAddres4.xml", whole.substr(0, whole.size() - 40));
        p.Start();
        TYorraClockAddress2Form form(*p.services);
        QCOMPARE(p.messages.shown.size(), 1);
        form.show();
        QVERIFY(form.findChild<QLabel*>("ReadOnlyLabel")->isVisible());
        form.close();
        QCOMPARE(p.dir.Read("YorraPDAAddres4.xml"), whole.substr(0, whole.size() - 40));
        QCOMPARE(p.messages.shown.size(), 1);
    }
};

QTEST_MAIN(AddressFormTest)
#include "address_form_test.moc"
