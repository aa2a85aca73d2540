/*
 * Exercises the in-memory table engine from outside, one behaviour per test: the ID counter, index
 * order, filters, deleting while walking, append and cancel, value conversion and byte-width
 * cutting, the pending change log, notifications to data-aware controls and write-protected files.
 * The helpers build a memo-like table, append rows with chosen fields left null, and read the
 * visible IDs by walking the cursor. Most tests round-trip through SaveToBytes and LoadFromBytes;
 * the file tests use a TempFolder. Each test builds its own tables, so none depends on another.
 */
#include "storage/ClientDataSet.h"

#include "TempFolder.h"
#include "storage/AtomicFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Five fields; the auto-increment ID makes posted rows come out as 1, 2, 3… in post order, which
// every expected ID list below relies on.
void MakeMemoTable(TClientDataSet& table) {
    table.CreateDataSet({AutoIncFieldDef("ID"), StringFieldDef("MemoGroup", 20),
                         StringFieldDef("MapAreaName", 50), IntegerFieldDef("MapX"),
                         BooleanFieldDef("FilterCheck")});
}

// A nullopt leaves that field null rather than an empty text; the ordering test needs both kinds,
// because null and "" sort apart.
void Add(TClientDataSet& table, std::optional<std::string> group, std::optional<std::string> area,
         std::optional<int> x = std::nullopt) {
    table.Append();
    if (group)
        table.FieldByName("MemoGroup").SetAsString(*group);
    if (area)
        table.FieldByName("MapAreaName").SetAsString(*area);
    if (x)
        table.FieldByName("MapX").SetAsInteger(*x);
    table.Post();
}

// Walks from First to Eof, so it yields only what the current index and filter show, in view
// order, and leaves the cursor at Eof; later checks such as the Eof test after it depend on that.
std::vector<int> VisibleIds(TClientDataSet& table) {
    std::vector<int> ids;
    for (table.First(); !table.Eof(); table.Next())
        ids.push_back(table.FieldByName("ID").AsInteger());
    return ids;
}

} // namespace

TEST(TableEngine, IdCounterNeverReusesAnIdAcrossDeleteSaveAndReload) {
    TempFolder folder;
    const std::string path = folder.Path() + "m.xml";
    TClientDataSet table;
    MakeMemoTable(table);
    Add(table, "a", "x");
    Add(table, "b", "y");
    table.Last();
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 2);
    // Merging first makes the delete final, so the saved file holds only row 1 and the counter,
    // not a pending deleted row.
    table.Delete();
    table.MergeChangeLog();
    table.SaveToFile(path);

    TClientDataSet reloaded;
    reloaded.LoadFromFile(path);
    // The new row gets 3, not the freed 2: the counter travels in the file and a deleted ID is
    // never handed out again.
    Add(reloaded, "c", "z");
    EXPECT_EQ(VisibleIds(reloaded), (std::vector<int>{1, 3}));
    EXPECT_THROW(reloaded.FieldByName("ID").SetAsInteger(9), std::runtime_error); // not in edit
    reloaded.Edit();
    EXPECT_THROW(reloaded.FieldByName("ID").SetAsInteger(9), std::runtime_error); // read-only
    reloaded.Cancel();

    // A counter below an ID already in the file does not hand that ID out again.
    TClientDataSet damaged;
    // The stored counter 2 is below the existing ID 5; the next ID comes out as 6, so the engine
    // goes past the highest ID present.
    damaged.LoadFromBytes(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ID\" fieldtype=\"i4\" "
        "readonly=\"true\" SUBTYPE=\"Autoinc\"/></FIELDS><PARAMS AUTOINCVALUE=\"2\"/></METADATA>"
        "<ROWDATA><ROW ID=\"5\"/></ROWDATA></DATAPACKET>",
        "damaged.xml");
    damaged.Append();
    damaged.Post();
    EXPECT_EQ(damaged.FieldByName("ID").AsInteger(), 6);
}

TEST(TableEngine, IndexOrdersNullsFirstAndKeepsStoredOrderForTies) {
    TClientDataSet table;
    MakeMemoTable(table);
    Add(table, "b", "x");          // 1
    Add(table, std::nullopt, "y"); // 2
    Add(table, "a", "z");          // 3
    Add(table, "", "w");           // 4
    Add(table, "a", "z");          // 5 ties with 3
    Add(table, "a", std::nullopt); // 6
    // Null sorts before "", which sorts before "a"; IDs 3 and 5 tie on both fields and keep their
    // stored order, giving 2, 4, 6 (area null), 3, 5, 1.
    table.SetIndexFieldNames("MemoGroup;MapAreaName");
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{2, 4, 6, 3, 5, 1}));
    // The view row index is counted from 0 and the field index picks ID, so row 2 of 2, 4, 6… is
    // 6; the cursor stays at Eof.
    EXPECT_EQ(table.ViewValue(2, 0), TFieldValue(6)); // without moving the cursor
    EXPECT_TRUE(table.Eof());
    // Prior from Eof lands on the last visible row.
    table.Prior();
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 5);
    table.First();
    // Prior on the first row sets Bof but does not leave the row, so RecNo, counted from 1, is
    // still 1.
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);

    // An edit that changes the order moves the row; the cursor follows it.
    table.Locate("ID", 1);
    // Row 1 becomes ("", "x") and now sorts right after 4 ("", "w"), the third place; RecNo 3
    // shows the cursor moved with it.
    table.Edit();
    table.FieldByName("MemoGroup").SetAsString("");
    table.Post();
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 1);
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{2, 4, 1, 6, 3, 5}));

    // An empty index name returns the view to stored order.
    table.SetIndexFieldNames("");
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // An index naming an unknown field is refused.
    EXPECT_THROW(table.SetIndexFieldNames("MemoGroup;Nothing"), std::runtime_error);
}

TEST(TableEngine, FilterShowsMatchingRowsButSaveWritesThemAll) {
    TClientDataSet table;
    MakeMemoTable(table);
    Add(table, "a", "x");
    Add(table, "b", "y");
    Add(table, "c", "z");
    for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        table.FieldByName("FilterCheck")
            .SetAsBoolean(table.FieldByName("MemoGroup").AsString() != "b");
        table.Post();
    }
    // The trailing space in the filter text is accepted; RecordCount then counts only the rows
    // that pass.
    table.SetFilter("FilterCheck = True ");
    table.SetFiltered(true);
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{1, 3}));
    EXPECT_EQ(table.RecordCount(), 2);

    TClientDataSet reloaded;
    // SaveToBytes writes every row whatever the filter, and the reloaded table has no filter of
    // its own.
    reloaded.LoadFromBytes(table.SaveToBytes(), "f.xml");
    EXPECT_EQ(VisibleIds(reloaded), (std::vector<int>{1, 2, 3}));

    // A posted row that no longer passes leaves the view; a new one that passes joins it.
    table.First();
    // Posting false on row 1 drops it from the view, and the cursor goes on to the next visible
    // row, ID 3.
    table.Edit();
    table.FieldByName("FilterCheck").SetAsBoolean(false);
    table.Post();
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 3);
    // Row 4 leaves FilterCheck null, which does not pass "= True", so it stays hidden.
    Add(table, "d", "w");
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{3}));
    table.Append();
    table.FieldByName("FilterCheck").SetAsBoolean(true);
    table.Post();
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{3, 5}));

    // Order and filter set on a closed table apply when it opens; a name the file lacks fails
    // the load.
    TClientDataSet closed;
    // Index and filter set while closed take effect at load: groups a, b, c, d and a null group
    // for row 5; only b, c and d pass ">= 'b'".
    closed.SetIndexFieldNames("MemoGroup");
    closed.SetFilter("MemoGroup >= 'b'");
    closed.SetFiltered(true);
    closed.LoadFromBytes(table.SaveToBytes(), "f.xml");
    EXPECT_EQ(VisibleIds(closed), (std::vector<int>{2, 3, 4}));
    closed.Close();
    // An index name the loaded file lacks makes the load throw and leaves the table closed.
    closed.SetIndexFieldNames("Nothing");
    EXPECT_THROW(closed.LoadFromBytes(table.SaveToBytes(), "f.xml"), std::runtime_error);
    EXPECT_FALSE(closed.Active());

    // A malformed filter throws and keeps the old one active, so the next unchecked row (ID 6) is
    // hidden too.
    EXPECT_THROW(table.SetFilter("FilterCheck = "), std::runtime_error);
    EXPECT_EQ(table.Filter(), "FilterCheck = True ");
    Add(table, "still filtered", "v");
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{3, 5}));
    table.SetFiltered(false);
    // With the filter off all six rows count again.
    EXPECT_EQ(table.RecordCount(), 6);
}

TEST(TableEngine, DeleteWhileWalkingVisitsEveryRowOnce) {
    TClientDataSet table;
    MakeMemoTable(table);
    for (int i = 0; i < 6; ++i)
        Add(table, std::to_string(i % 2), "x", i);
    table.First();
    // Delete moves the cursor onto the following row, so Next is called only when nothing was
    // deleted; IDs 2, 4 and 6 (group "1") go.
    while (!table.Eof()) {
        if (table.FieldByName("MemoGroup").AsString() == "1")
            table.Delete();
        else
            table.Next();
    }
    EXPECT_EQ(VisibleIds(table), (std::vector<int>{1, 3, 5}));
    table.Last();
    // Deleting the last row leaves the cursor on the new last row, ID 3, with Eof set.
    table.Delete();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 3);
    // Two more deletes empty the table: Eof, a null ID, and a further Delete throws.
    table.Delete();
    table.Delete();
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.FieldByName("ID").IsNull());
    EXPECT_THROW(table.Delete(), std::runtime_error);
}

TEST(TableEngine, AppendCancelAndMovingAwayFromAnEdit) {
    TClientDataSet table;
    MakeMemoTable(table);
    Add(table, "a", "x");
    // An appended row has no ID yet; Cancel drops it and returns the cursor to the row it was on.
    table.Append();
    EXPECT_TRUE(table.FieldByName("ID").IsNull()); // the ID comes with the post
    table.FieldByName("MemoGroup").SetAsString("gone");
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldByName("MemoGroup").AsString(), "a");

    table.Edit();
    table.FieldByName("MemoGroup").SetAsString("edited");
    // Leaving the row posts the edit instead of discarding it, and the table is back in browse
    // state.
    table.First(); // moving posts the edit
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    EXPECT_EQ(table.FieldByName("MemoGroup").AsString(), "edited");
    table.Append();
    table.Post();
    // The ID counter moved only on posts, so the cancelled row left 2 free.
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 2); // the cancelled row used no ID
}

TEST(TableEngine, FieldValuesConvertAndStringsAreCutToTheirWidthInBytes) {
    TClientDataSet table;
    table.CreateDataSet({AutoIncFieldDef("ID"), StringFieldDef("S", 5), IntegerFieldDef("I"),
                         BooleanFieldDef("B")});
    table.Append();
    TField& s = table.FieldByName("S");
    TField& i = table.FieldByName("I");
    // Width 5 counts CP932 bytes: あいう is 6 bytes and keeps 4; aあいう is 1+2+2; abcdあ would need 6,
    // and a character that does not fit whole is dropped; half-width kana are one byte each.
    const std::vector<std::pair<std::string, std::string>> cuts = {{"abcdefg", "abcde"},
                                                                   {"あいう", "あい"},
                                                                   {"aあいう", "aあい"},
                                                                   {"abcdあ", "abcd"},
                                                                   {"ｱｲｳｴｵｶ", "ｱｲｳｴｵ"}};
    for (const auto& [in, out] : cuts) {
        s.SetAsString(in);
        EXPECT_EQ(s.AsString(), out) << in;
    }
    // Integer fields parse text and give it back unchanged; text with other characters throws.
    i.SetAsString("-42");
    EXPECT_EQ(i.AsInteger(), -42);
    EXPECT_EQ(i.AsString(), "-42");
    EXPECT_THROW(i.SetAsString("4x"), std::runtime_error);
    // A string field stores the number as text and parses it back.
    s.SetAsInteger(12);
    EXPECT_EQ(s.AsInteger(), 12);
    table.FieldByName("B").SetAsBoolean(true);
    EXPECT_EQ(table.FieldByName("B").AsString(), "True");
    // Assign converts across types: true becomes 1, and a null source makes the target null.
    i.Assign(table.FieldByName("B"));
    EXPECT_EQ(i.AsInteger(), 1);
    table.FieldByName("B").Clear();
    i.Assign(table.FieldByName("B"));
    EXPECT_TRUE(i.IsNull());
    // FindField answers nullptr for an unknown name, where FieldByName throws.
    EXPECT_EQ(table.FindField("nothing"), nullptr);
    EXPECT_THROW(table.FieldByName("nothing"), std::runtime_error);
}

TEST(TableEngine, PendingChangeLogIsSavedAndReadBackAsTheRowsStand) {
    TClientDataSet table;
    MakeMemoTable(table);
    Add(table, "keep", "x");
    Add(table, "modify", "x");
    Add(table, "delete", "x");
    Add(table, "modify twice", "x");
    table.MergeChangeLog();
    // After the merge, one modify, one delete, a modify done twice and an insert follow;
    // ChangeCount counts changed records, so the double edit of row 4 counts once.
    table.Locate("MemoGroup", std::string("modify"));
    table.Edit();
    table.FieldByName("MemoGroup").SetAsString("modified");
    table.Post();
    table.Locate("MemoGroup", std::string("delete"));
    table.Delete();
    for (const char* text : {"once", "twice"}) {
        table.Locate("ID", 4);
        table.Edit();
        table.FieldByName("MemoGroup").SetAsString(text);
        table.Post();
    }
    Add(table, "inserted", "y");
    EXPECT_EQ(table.ChangeCount(), 4);

    const std::string bytes = table.SaveToBytes();
    // AUTOINCVALUE 6 is the next ID after the inserted 5; original rows stay in the bytes beside
    // their changes, marked RowState 1 when modified and 2 when deleted.
    EXPECT_NE(bytes.find("<PARAMS CHANGE_LOG=\"3 2 8 5 4 8 6 0 4 7 0 2\" AUTOINCVALUE=\"6\"/>"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("<ROW RowState=\"1\" ID=\"2\" MemoGroup=\"modify\""), std::string::npos);
    EXPECT_NE(bytes.find("<ROW RowState=\"2\" ID=\"3\" MemoGroup=\"delete\""), std::string::npos);

    TClientDataSet reloaded;
    // Loading applies the log, so rows read as they stand after the changes; the reloaded table
    // reports no pending changes.
    reloaded.LoadFromBytes(bytes, "log.xml");
    std::vector<std::string> groups;
    for (reloaded.First(); !reloaded.Eof(); reloaded.Next())
        groups.push_back(reloaded.FieldByName("MemoGroup").AsString());
    EXPECT_EQ(groups, (std::vector<std::string>{"keep", "modified", "twice", "inserted"}));
    EXPECT_EQ(reloaded.ChangeCount(), 0);

    // Merging drops the kept originals, so no RowState attribute is written at all.
    table.MergeChangeLog();
    EXPECT_EQ(table.ChangeCount(), 0);
    EXPECT_EQ(table.SaveToBytes().find("RowState"), std::string::npos);

    // Without logging, changes are not kept as pending.
    table.SetLogChanges(false);
    // With logging off, a posted row adds nothing to ChangeCount.
    Add(table, "quiet", "z");
    EXPECT_EQ(table.ChangeCount(), 0);
}

TEST(TableEngine, ReadsAChangeLogWrittenInAnotherOrder) {
    // Record 1 was modified (2 replaces it), 3 was inserted and then deleted, 4 inserted.
    const std::string file =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
        "</FIELDS><PARAMS CHANGE_LOG=\"4 0 4 2 1 8 3 0 4 3 0 2\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"1\" N=\"1\"/><ROW RowState=\"8\" N=\"10\"/><ROW RowState=\"4\" N=\"3\"/>"
        "<ROW RowState=\"4\" N=\"4\"/><ROW N=\"5\"/></ROWDATA></DATAPACKET>";
    TClientDataSet table;
    // Per the comment above, the original N=1 gives way to N=10 and record 3 vanishes, leaving 10,
    // 4, 5.
    table.LoadFromBytes(file, "log.xml");
    std::vector<int> values;
    for (table.First(); !table.Eof(); table.Next())
        values.push_back(table.FieldByName("N").AsInteger());
    EXPECT_EQ(values, (std::vector<int>{10, 4, 5}));

    for (const char* log : {"9 0 4", "1 1 8", "1 2 8 2 1 8", "1 0", "3 1 8 3 2 8", "2 1 8 3 1 8"}) {
        std::string bad = file;
        // 23 is the length of the original log text; each replacement log must make the load
        // throw.
        bad.replace(bad.find("4 0 4 2 1 8 3 0 4 3 0 2"), 23, log);
        EXPECT_THROW(table.LoadFromBytes(bad, "bad.xml"), std::runtime_error) << log;
    }
}

TEST(TableEngine, TellsDataAwareControlsWhatChangedUnlessTheyAreDisabled) {
    TClientDataSet table;
    std::vector<TDataSetEvent> events;
    // Registered before the table opens, so it also sees the Layout event from CreateDataSet.
    int id = table.AddDataChangeHandler([&](TDataSetEvent e) { events.push_back(e); });
    MakeMemoTable(table);
    Add(table, "a", "x");
    Add(table, "b", "y");
    using E = TDataSetEvent;
    // Opening; then per row: Append, two values set, Post.
    EXPECT_EQ(events, (std::vector<E>{E::Layout, E::StateChange, E::DataChange, E::DataChange,
                                      E::DataChange, E::StateChange, E::DataChange, E::DataChange,
                                      E::DataChange}));
    events.clear();
    table.First();
    table.Next();
    table.Next(); // already at the end: nothing moves
    EXPECT_EQ(events, (std::vector<E>{E::Scroll, E::Scroll}));

    events.clear();
    // Disabling nests: the first EnableControls stays silent, and only the last one sends a single
    // Layout in place of every change made meanwhile.
    table.DisableControls();
    table.DisableControls();
    for (table.First(); !table.Eof(); table.Next()) {
        table.Edit();
        table.FieldByName("FilterCheck").SetAsBoolean(true);
        table.Post();
    }
    table.EnableControls();
    EXPECT_TRUE(events.empty());
    table.EnableControls();
    EXPECT_EQ(events, (std::vector<E>{E::Layout}));

    // A removed handler gets nothing from later scrolls.
    table.RemoveDataChangeHandler(id);
    table.First();
    EXPECT_EQ(events.size(), 1u);

    // A handler removed by an earlier one during the same change is not called any more: its
    // owner may be gone.
    int second = 0;
    int calls = 0;
    // This handler removes the next during the same dispatch; the check shows the removed one is
    // skipped rather than called once more.
    table.AddDataChangeHandler([&](TDataSetEvent) { table.RemoveDataChangeHandler(second); });
    second = table.AddDataChangeHandler([&](TDataSetEvent) { ++calls; });
    table.Last();
    EXPECT_EQ(calls, 0);
}

TEST(TableEngine, EmptyTextClearsNumbersAndBooleansAndIntegersTakeOnlyWholeNumbers) {
    TClientDataSet table;
    table.CreateDataSet({AutoIncFieldDef("ID"), IntegerFieldDef("I"), BooleanFieldDef("B"),
                         StringFieldDef("S", 10)});
    table.Append();
    TField& i = table.FieldByName("I");
    TField& b = table.FieldByName("B");
    i.SetAsInteger(9);
    b.SetAsBoolean(true);
    // Empty text makes integer and boolean fields null, while a string field keeps an empty,
    // non-null text that reads as 0 and false.
    i.SetAsString("");
    b.SetAsString("");
    EXPECT_TRUE(i.IsNull());
    EXPECT_TRUE(b.IsNull());
    table.FieldByName("S").SetAsString("");
    EXPECT_FALSE(table.FieldByName("S").IsNull()); // an empty text is a text
    EXPECT_EQ(table.FieldByName("S").AsInteger(), 0);
    EXPECT_FALSE(table.FieldByName("S").AsBoolean());

    // Accepted forms: a leading sign, leading zeros and the largest 32-bit value.
    const std::vector<std::pair<std::string, int>> taken = {
        {"0", 0}, {"-42", -42}, {"+7", 7}, {"007", 7}, {"2147483647", 2147483647}};
    for (const auto& [text, value] : taken) {
        i.SetAsString(text);
        EXPECT_EQ(i.AsInteger(), value) << text;
    }
    // Decimals, exponents, spaces, lone signs, hex, separators and a full-width digit all throw,
    // and the old value 3 stays.
    for (const char* text : {"2.5", "1e1", " 5", "5 ", "-", "+", "+-1", "0x10", "1,000", "４"}) {
        i.SetAsInteger(3);
        EXPECT_THROW(i.SetAsString(text), std::runtime_error) << text;
        EXPECT_EQ(i.AsInteger(), 3) << text;
    }
    try {
        // The message names the field in double quotes.
        i.SetAsString("2.5");
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"I\""), std::string::npos) << e.what();
    }
    // One past 2147483647 overflows the field's range and is refused.
    EXPECT_THROW(i.SetAsString("2147483648"), std::runtime_error);
    table.Post();
    // Null is written as no attribute and reads back as null.
    TClientDataSet back;
    // A null value is written as a missing attribute and reads back as null.
    back.LoadFromBytes(table.SaveToBytes(), "t.xml");
    EXPECT_TRUE(back.FieldByName("B").IsNull());
}

TEST(TableEngine, AWriteProtectedFileIsNotSavedOver) {
    TempFolder dir;
    TClientDataSet table;
    MakeMemoTable(table);
    Add(table, "村", "ダンバートン");
    const std::string path = dir.Path() + "YorraPDAMemo17.xml";
    table.SaveToFile(path);
    // ReadFileBytes returns an optional; the file was just written, so it holds a value here.
    const std::string before = *ReadFileBytes(path);
    Add(table, "町", "バンホール");
    // The owner's write bit is what counts, also for root, whom the system lets write anyway.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    try {
        // The save must fail with a message naming the path and the word write-protected, and
        // leave the old bytes in place.
        table.SaveToFile(path);
        ADD_FAILURE() << "saved over a write-protected file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("write-protected"), std::string::npos);
    }
    EXPECT_EQ(*ReadFileBytes(path), before);
    // The failed save leaves both rows in memory, so a later save can still store them.
    EXPECT_EQ(table.RecordCount(), 2); // the table keeps what it holds
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // Once the write bit is back, the same table saves over the file.
    table.SaveToFile(path);
    EXPECT_NE(*ReadFileBytes(path), before);
}
