/*
 * Drives a TKuDBGrid over a TClientDataSet through a TDataSource in a shown window, sending real
 * mouse, key and wheel events, then checking both the grid's model and the table's state, record
 * number and stored values. Each test builds a fresh TGridFixture: a five-row table and five
 * columns covering plain text, a pick list, an own colour and two check boxes, plus a scripted
 * message box whose lists record each message and whose next answer can be set in advance. Changes
 * made on the table side, such as filters, ordering, Append and DisableControls, are checked to
 * reach the grid through the source. Grid edits are checked to reach stored values only when
 * posted. Colours are read from grabbed pixels, so the tests need a really rendered window.
 */
#include "ScriptedMessageBox.h"
#include "shell/ui/DataSource.h"
#include "shell/ui/KuDBGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QtTest>

#include <memory>

namespace {

using enum TDBGridOption;
using enum TDBGridOptionKu;

// Grid background; unstriped cells in columns without their own colour must read back as exactly
// this.
const QColor GridColor(255, 255, 224);
// The Level column's own colour, seen on its rows that take no stripe.
const QColor OwnColor(255, 204, 153);
// Stripe for grid-coloured columns on alternating rows.
const TKuColor StripeColor{255, 255, 160};
// Stripe for columns with their own colour, shown on Level's striped rows in place of OwnColor.
const TKuColor CrossesColor{166, 202, 240};

// The options every list window of the program uses.
const TDBGridOptions WindowOptions{
    dgEditing, dgTitles, dgColLines, dgRowLines, dgAlwaysShowSelection, dgCancelOnExit};

// Title and cells share the alignment, so a right-aligned number column also has a right-aligned
// title.
TKuColumn Column(const char* field, const char* caption, int width,
                 Qt::Alignment alignment = Qt::AlignLeft) {
    TKuColumn column;
    column.FieldName = QString::fromUtf8(field);
    column.Title.Caption = QString::fromUtf8(caption);
    column.Title.Alignment = alignment;
    column.Width = width;
    column.Alignment = alignment;
    return column;
}

// Lets stripe colours be compared with pixels read from a grab.
QColor ToQColor(TKuColor c) {
    return QColor(c.r, c.g, c.b);
}

// A memo-like table of five rows and a grid on it: Name, Group (pick list), Level (own colour),
// Visible (check box), Locked (read-only check box).
struct TGridFixture {
    // Five rows: Level 0, 10, 20, 30, 40; MemoGroup alternating between the pick list's first and
    // second items, starting with the first; CheckVisible true on rows 1, 3 and 5; SystemCheck
    // only on row 1. The tests rely on these values, for instance that view row 1's box starts
    // false and Level 10 is the second record.
    TGridFixture() {
        table.CreateDataSet({AutoIncFieldDef("ID"), StringFieldDef("Name", 40),
                             StringFieldDef("MemoGroup", 20), IntegerFieldDef("Level"),
                             BooleanFieldDef("CheckVisible"), BooleanFieldDef("SystemCheck")});
        const char* names[] = {"ダンバートン", "ティルコネイル", "バンホール", "イメンマハ",
                               "タルティーン"};
        for (int i = 0; i < 5; ++i) {
            table.Append();
            table.FieldByName("Name").SetAsString(names[i]);
            table.FieldByName("MemoGroup").SetAsString(i % 2 ? "町" : "村");
            table.FieldByName("Level").SetAsInteger(i * 10);
            table.FieldByName("CheckVisible").SetAsBoolean(i % 2 == 0);
            table.FieldByName("SystemCheck").SetAsBoolean(i == 0);
            table.Post();
        }
        // Returns to the first record before attaching, so the grid starts on view row 0 and RecNo
        // 1.
        table.First();
        source.SetDataSet(&table);

        // The form is the grid's Qt parent and deletes it; the fixture keeps only a pointer.
        grid = new TKuDBGrid(&form);
        grid->resize(520, 200);
        // Error and confirmation messages go to the scripted box, so no dialog blocks the test.
        grid->SetMessageBox(&boxes);
        grid->SetColor(GridColor);
        grid->SetOptions(WindowOptions);
        // Booleans draw as check boxes, and Ctrl+Delete is swallowed while dgxNotCtrlDelKey stays
        // in these options.
        grid->SetOptionsKu({dgxBoolCheckBox, dgxNotCtrlDelKey});
        // The first entry stripes grid-coloured columns and the second stripes columns with their
        // own colour; the last two are left empty.
        grid->SetStripeRowColors({StripeColor, CrossesColor, {}, {}});
        TKuColumn name = Column("Name", "名前", 110);
        TKuColumn group = Column("MemoGroup", "グループ", 90);
        group.PickList = {QString::fromUtf8("村"), QString::fromUtf8("町"),
                          QString::fromUtf8("ダンジョン")};
        TKuColumn level = Column("Level", "レベル", 70, Qt::AlignRight);
        level.Color = OwnColor;
        TKuColumn visible = Column("CheckVisible", "表示", 50, Qt::AlignHCenter);
        TKuColumn locked = Column("SystemCheck", "固定", 50, Qt::AlignHCenter);
        // Column 4 is made read-only at the grid, so its check box must toggle neither by click
        // nor by Space.
        locked.ReadOnly = true;
        grid->SetColumns({name, group, level, visible, locked});
        grid->SetDataSource(&source);
        form.resize(540, 220);
        form.show();
        // Waiting for exposure makes visualRect, clicks and grabs hit laid-out cells; a failing
        // QVERIFY here returns from the constructor early.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // Model row and column are mapped to the cell's place in the viewport; rows are 0-based while
    // RecNo is 1-based.
    QPoint CellCentre(int row, int column) const {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }
    void Click(int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }
    // Reads the table's stored value at that view row rather than the edit buffer, so it shows
    // whether an edit has been posted yet.
    bool Stored(int row, const char* field) {
        return std::get<bool>(table.ViewValue(row, table.FieldByName(field).Index()));
    }
    // The colour at a cell's left edge, where no text is drawn.
    // Types into a cell as a user does: the first key opens the editor, the rest go to it.
    QLineEdit* Type(int row, int column, const QString& text) {
        // Clicking first makes the cell current; the first character goes to the grid as a key and
        // must open the editor, and the rest go straight into that editor.
        Click(row, column);
        QTest::keyClick(grid, text.at(0).toLatin1());
        auto* line = Editor();
        if (line)
            QTest::keyClicks(line, text.mid(1));
        return line;
    }
    // Null when no editor is open or the open editor is not a line edit, as with the pick-list
    // combo.
    QLineEdit* Editor() const {
        const QModelIndex index = grid->EditorIndex();
        return index.isValid() ? qobject_cast<QLineEdit*>(grid->indexWidget(index)) : nullptr;
    }
    // One wheel event with a vertical delta in eighths of a degree, 120 being one notch, at a
    // point inside the first rows.
    void Wheel(int delta) {
        const QPointF at(20, 20);
        QWheelEvent event(at, grid->viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &event);
    }
    // Empties the table through the table itself, so the grid learns of it only through the
    // source.
    void DeleteAll() {
        while (table.RecordCount() > 0)
            table.Delete();
    }
    std::string StoredText(int row, const char* field) {
        return std::get<std::string>(table.ViewValue(row, table.FieldByName(field).Index()));
    }
    // Each call grabs a new image, so a colour change made just before is painted before it is
    // read.
    QColor CellColour(int row, int column) const {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        return image.pixelColor(cell.left() + 1, cell.center().y());
    }

    // Parent window of the grid; the grid is deleted together with it.
    QWidget form;
    TClientDataSet table;
    TDataSource source;
    TScriptedMessageBox boxes;
    TKuDBGrid* grid = nullptr;
};

} // namespace

// Each private slot is one test run by QTEST_MAIN, and each builds its own fixture, so no state
// carries over between them.
class KuDBGridTest : public QObject {
    Q_OBJECT
  private slots:
    void clickingACheckBoxTogglesAndLeavingTheRowPosts();
    void readOnlyCheckBoxesDoNotToggle();
    void pickListEditIsPostedAndEscCancels();
    void badValueIsReportedAndTheRowKept();
    void downAtTheEndAppendsAndAnUntouchedNewRowIsDropped();
    void stripesFollowTheFilteredView();
    void titleHeightAndLayout();
    void groupTitleCentresOverTheVisibleColumnsOfItsRun();
    void ctrlDeleteIsSwallowedOrAsks();
    void wheelMovesOneRecord();
    void detachedWhileTheWindowWalksTheTable();
    void followsFilterAndOrderSetOnTheTable();
    void sourceNoLongerHearsATableItLeft();
    void aNewRowFilledOnTheTableIsNotDropped();
    void doubleClickEvents();
    void ctrlClicksSelectRowsAndAnEditIsCopiedToThem();
    void dragOnTheIndicatorSelectsTheRowsPassed();
    void typedTextIsPostedBeforeAWheelTurn();
    void typingEditsAndAnOutsidePostOrCancelTakesTheEditor();
    void pickListOpensOnTheCellsValue();
    void rowCountChangesKeepTheColumn();
    void theFirstRecordIsTypedIntoTheBlankRowOfAnEmptyTable();
    void tabTakesTheCellsTextAndNeverMixesTwoCells();
    void enterOpensTheEditorAndInsertAppends();
    void rowHeightFollowsTheFont();
    void scrollingRepaintsTheWholeTitleRow();
    void aNarrowPickListColumnKeepsItsValueReadable();
    void checkBoxesToggleOnlyWherePressedAndReleasedAndBySpace();
    void screenshotOfTitlesStripesAndCheckBoxes();
};

// A click on a check-box cell both moves to that row and toggles the field in the edit buffer; the
// change is stored only when the row is left. While a check box is being edited the view's edit
// triggers are off, and they come back once the row is posted.
void KuDBGridTest::clickingACheckBoxTogglesAndLeavingTheRowPosts() {
    TGridFixture f;
    QCOMPARE(f.table.RecNo(), 1);
    f.Click(1, 3); // row 2 was false
    QCOMPARE(f.table.RecNo(), 2);
    QCOMPARE(f.table.State(), TDataSetState::Edit);
    QVERIFY(f.table.FieldByName("CheckVisible").AsBoolean());
    QVERIFY(!f.Stored(1, "CheckVisible")); // not posted yet
    // Real in-place editing is off on the check box, but the wish reads back.
    QCOMPARE(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(f.grid->Options().Contains(dgEditing));

    f.Click(3, 0); // leaving the row posts
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.table.RecNo(), 4);
    QVERIFY(f.Stored(1, "CheckVisible"));
    QVERIFY(f.grid->editTriggers() != QAbstractItemView::NoEditTriggers);

    f.Click(3, 3); // row 4 was false: toggles on, a second click toggles it back
    f.Click(3, 3);
    QVERIFY(!f.table.FieldByName("CheckVisible").AsBoolean());
    QVERIFY(f.boxes.shown.isEmpty());
}

// Three things stop a toggle: a read-only column, a read-only grid and a grid without dgEditing.
// With dgxBoolCheckBox off the value shows as text and a click no longer toggles it.
void KuDBGridTest::readOnlyCheckBoxesDoNotToggle() {
    TGridFixture f;
    f.Click(0, 4); // read-only column
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QVERIFY(f.Stored(0, "SystemCheck"));

    f.grid->SetReadOnly(true);
    f.Click(2, 3);
    QCOMPARE(f.table.RecNo(), 3); // moving still works
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QVERIFY(f.Stored(2, "CheckVisible"));

    f.grid->SetReadOnly(false);
    // A copy is taken because WindowOptions is const, and the later reset needs it unchanged.
    f.grid->SetOptions(TDBGridOptions(WindowOptions).Exclude(dgEditing));
    f.Click(2, 3);
    QCOMPARE(f.table.State(), TDataSetState::Browse);

    f.grid->SetOptions(WindowOptions);
    f.grid->SetOptionsKu({dgxNotCtrlDelKey}); // booleans as text: no toggling
    f.Click(2, 3);
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.grid->model()->index(2, 3).data().toString(), QStringLiteral("True"));
}

// Choosing a pick-list item writes the field at once and puts the table in Edit. Return closes the
// editor but leaves posting to the source, and UpdateData fires once when the source posts.
void KuDBGridTest::pickListEditIsPostedAndEscCancels() {
    TGridFixture f;
    int updates = 0;
    QObject::connect(&f.source, &TDataSource::UpdateData, [&] { ++updates; });
    f.Click(2, 1);
    f.grid->edit(f.grid->currentIndex());
    auto* combo = f.grid->findChild<QComboBox*>(QStringLiteral("KuDBGridPickList"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QString::fromUtf8("村"));
    combo->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    emit combo->activated(2);
    QCOMPARE(f.table.State(), TDataSetState::Edit);
    QCOMPARE(f.table.FieldByName("MemoGroup").AsString(), std::string("ダンジョン"));
    QPointer<QComboBox> closing(combo);
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_VERIFY(!closing); // the editor closes on its own
    QCOMPARE(f.table.State(), TDataSetState::Edit);
    f.source.Post();
    QCOMPARE(updates, 1);
    // ViewValue column 2 is MemoGroup because the table's field order starts with ID, which the
    // grid does not show.
    QCOMPARE(std::get<std::string>(f.table.ViewValue(2, 2)), "ダンジョン");
    QCOMPARE(f.grid->model()->index(2, 1).data().toString(), QString::fromUtf8("ダンジョン"));

    // Typing into a plain cell, then Esc on the grid: the edit is dropped.
    f.Click(2, 0);
    f.grid->edit(f.grid->currentIndex());
    auto* line = f.grid->findChild<QLineEdit*>();
    QVERIFY(line);
    line->setText(QStringLiteral("x"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(f.table.FieldByName("Name").AsString(), std::string("x")); // committed queued
    // Esc on the grid cancels the whole row edit, bringing the stored name back in both the table
    // and the model.
    QTest::keyClick(f.grid, Qt::Key_Escape);
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.table.FieldByName("Name").AsString(), std::string("バンホール"));
    QCOMPARE(f.grid->model()->index(2, 0).data().toString(), QString::fromUtf8("バンホール"));
}

// Down on the last row appends a blank row marked * in the indicator; leaving it untouched with Up
// cancels the insert, and the count returns to 5.
void KuDBGridTest::downAtTheEndAppendsAndAnUntouchedNewRowIsDropped() {
    TGridFixture f;
    f.Click(4, 0);
    QTest::keyClick(f.grid, Qt::Key_Down);
    QCOMPARE(f.table.State(), TDataSetState::Insert);
    QCOMPARE(f.grid->model()->rowCount(), 6);
    QCOMPARE(f.grid->currentIndex().row(), 5);
    QCOMPARE(f.grid->model()->headerData(5, Qt::Vertical).toString(), QStringLiteral("*"));
    QTest::keyClick(f.grid, Qt::Key_Up); // untouched: dropped
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.grid->model()->rowCount(), 5);
    QCOMPARE(f.grid->currentIndex().row(), 4);

    QTest::keyClick(f.grid, Qt::Key_Down);
    // A value set through the model counts as filling the new row, so leaving it posts it instead
    // of dropping it.
    QVERIFY(f.grid->model()->setData(f.grid->currentIndex(), QString::fromUtf8("コール")));
    // A key handler can stop the grid's own handling: this Esc does not cancel.
    const auto connection =
        connect(f.grid, &TKuDBGrid::OnKeyDown, [](int& key, Qt::KeyboardModifiers) {
            // Setting the key to 0 through the reference tells the grid to skip its own handling
            // of that key.
            if (key == Qt::Key_Escape)
                key = 0;
        });
    QTest::keyClick(f.grid, Qt::Key_Escape);
    QCOMPARE(f.table.State(), TDataSetState::Insert);
    disconnect(connection);
    f.Click(0, 0); // leaving the new row posts it
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.table.RecordCount(), 6);
    QCOMPARE(f.table.RecNo(), 1);
    QCOMPARE(std::get<std::string>(f.table.ViewValue(5, 1)), std::string("コール"));
    // The autoincrement ID continues after the five fixture rows.
    QCOMPARE(std::get<std::int32_t>(f.table.ViewValue(5, 0)), 6);
    QCOMPARE(f.grid->model()->index(5, 0).data().toString(), QString::fromUtf8("コール"));
}

// A value the Level field cannot take makes setData fail and reports one error that names the
// field, while the stored 10 stays.
void KuDBGridTest::badValueIsReportedAndTheRowKept() {
    TGridFixture f;
    f.Click(1, 2);
    QVERIFY(!f.grid->model()->setData(f.grid->currentIndex(), QStringLiteral("abc")));
    // The message may arrive queued, so the test waits for it.
    QTRY_COMPARE(f.boxes.shown.size(), 1);
    QVERIFY(f.boxes.shown[0].contains(QStringLiteral("Level")));
    QCOMPARE(f.boxes.types[0], TMsgType::Error);
    QCOMPARE(std::get<std::int32_t>(f.table.ViewValue(1, 3)), 10);
}

// Row 0 is never striped, and view row 1 takes the stripe in both grid-coloured and own-coloured
// columns; check-box cells follow the same rule.
void KuDBGridTest::stripesFollowTheFilteredView() {
    TGridFixture f;
    f.Click(4, 0); // keep the selection away from the rows looked at
    f.grid->clearFocus();
    QCOMPARE(f.CellColour(0, 0), GridColor); // the first row is never striped
    QCOMPARE(f.CellColour(1, 0), ToQColor(StripeColor));
    QCOMPARE(f.CellColour(1, 2), ToQColor(CrossesColor)); // a column with its own colour
    QCOMPARE(f.CellColour(2, 2), OwnColor);
    QCOMPARE(f.CellColour(1, 3), ToQColor(StripeColor)); // check-box cells are striped too

    // Only CrossesColor: the grid-coloured columns show no stripe.
    f.grid->SetStripeRowColors({{}, CrossesColor, {}, {}});
    QCOMPARE(f.CellColour(1, 0), GridColor);
    QCOMPARE(f.CellColour(1, 2), ToQColor(CrossesColor));
    f.grid->SetStripeRowColors({StripeColor, CrossesColor, {}, {}});

    // Filtering out the second row: the third becomes the second and takes the stripe.
    f.table.SetFilter("Level <> 10");
    f.table.SetFiltered(true);
    QCOMPARE(f.grid->model()->rowCount(), 4);
    QCOMPARE(f.grid->model()->index(1, 0).data().toString(), QString::fromUtf8("バンホール"));
    QCOMPARE(f.CellColour(1, 0), ToQColor(StripeColor));
    // Stripes count view rows, not records: the fourth record, now view row 2, shows the plain
    // grid colour.
    QCOMPARE(f.CellColour(2, 0), GridColor);
}

// TitleHeight -1 means the title row takes a data row's height, and any negative value is stored
// as -1. Each layout entry is first column, count and caption, and leading spaces are allowed; a
// malformed entry throws and leaves the earlier layout in place.
void KuDBGridTest::titleHeightAndLayout() {
    TGridFixture f;
    QCOMPARE(f.grid->TitleHeight(), -1);
    QCOMPARE(f.grid->horizontalHeader()->height(), f.grid->verticalHeader()->defaultSectionSize());
    f.grid->SetTitleHeight(32);
    QCOMPARE(f.grid->horizontalHeader()->height(), 32);
    f.grid->SetTitleHeight(-5);
    QCOMPARE(f.grid->TitleHeight(), -1);
    QCOMPARE(f.grid->horizontalHeader()->height(), f.grid->verticalHeader()->defaultSectionSize());

    const QStringList layout{QString::fromUtf8("0,2,場所"), QString::fromUtf8(" 3,2,チェック")};
    f.grid->SetTitleLayout(layout);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             f.grid->SetTitleLayout({QStringLiteral("0,two,x")}));
    QCOMPARE(f.grid->TitleLayout(), layout);
    QCOMPARE(f.grid->TitleGroups().size(), std::size_t(2));
}

// With the first column of a three-column group scrolled out, the caption must be centred within 3
// pixels over the part of the run still visible. Ink is any pixel darker than lightness 100 in the
// upper title band, with a 3-pixel margin from the group's border.
void KuDBGridTest::groupTitleCentresOverTheVisibleColumnsOfItsRun() {
    TGridFixture f;
    f.grid->SetTitleHeight(32);
    f.grid->SetTitleLayout({QString::fromUtf8("0,3,場所")});
    f.grid->resize(260, 200);
    // One scroll step moves column 0 out, so column 1 begins at the viewport's left edge.
    f.grid->horizontalScrollBar()->setValue(1); // the run's first column scrolls out of sight
    auto* header = f.grid->horizontalHeader();
    QCOMPARE(header->sectionViewportPosition(1), 0);
    const int runRight = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
    const QImage image = header->viewport()->grab().toImage();
    // The caption's ink, inside the group rectangle's border.
    int inkLeft = image.width(), inkRight = -1;
    for (int y = 2; y < 16 - 3; ++y)
        for (int x = 3; x < runRight - 3; ++x)
            if (image.pixelColor(x, y).lightness() < 100) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    QVERIFY(inkRight > inkLeft);
    // The visible run starts at 0, so its centre is runRight / 2; with runRight 199 the centre is
    // 99, and the ink midpoint must lie between 96 and 102.
    QVERIFY2(qAbs((inkLeft + inkRight) / 2 - runRight / 2) <= 3,
             qPrintable(
                 QStringLiteral("ink %1..%2, run 0..%3").arg(inkLeft).arg(inkRight).arg(runRight)));
}

// With dgxNotCtrlDelKey, Ctrl+Delete neither deletes nor asks. Without it and with dgConfirmDelete
// it asks first: answering No keeps the row, and the second press, with no preset answer, deletes
// view row 1, so the third record moves up.
void KuDBGridTest::ctrlDeleteIsSwallowedOrAsks() {
    TGridFixture f;
    f.Click(1, 0);
    QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.table.RecordCount(), 5);
    QVERIFY(f.boxes.shown.isEmpty());

    f.grid->SetOptionsKu({dgxBoolCheckBox});
    f.grid->SetOptions(TDBGridOptions(WindowOptions).Include(dgConfirmDelete));
    f.boxes.setNextAnswer(TMsgAnswer::No);
    QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.table.RecordCount(), 5);
    QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.boxes.shown.size(), 2);
    QCOMPARE(f.table.RecordCount(), 4);
    QCOMPARE(f.grid->model()->rowCount(), 4);
    QCOMPARE(f.grid->model()->index(1, 0).data().toString(), QString::fromUtf8("バンホール"));
}

// Each wheel event moves exactly one record whatever its delta, down for a negative delta; at the
// first record an upward turn does nothing.
void KuDBGridTest::wheelMovesOneRecord() {
    TGridFixture f;
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(20, 20), f.grid->viewport()->mapToGlobal(QPointF(20, 20)), {},
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.grid->viewport(), &event);
        return event.isAccepted();
    };
    QVERIFY(wheel(-360)); // one step down, however far the wheel turned
    QCOMPARE(f.table.RecNo(), 2);
    QCOMPARE(f.grid->currentIndex().row(), 1);
    wheel(-120);
    wheel(120);
    QCOMPARE(f.table.RecNo(), 2);
    wheel(120);
    wheel(120); // at the first row already
    QCOMPARE(f.table.RecNo(), 1);

    // A closed table leaves the model empty, with no blank row, yet a wheel event is still
    // accepted.
    f.table.Close();
    QCOMPARE(f.grid->model()->rowCount(), 0);
    QVERIFY(wheel(-120)); // nothing happens on a closed table
}

// While controls are disabled the grid neither follows the current record nor hears changes, and a
// source Post with nothing pending sends nothing. EnableControls sends one DataChange, and the
// grid lands on the last row, whose Level went from 40 to 41.
void KuDBGridTest::detachedWhileTheWindowWalksTheTable() {
    TGridFixture f;
    int changes = 0;
    QObject::connect(&f.source, &TDataSource::DataChange, [&] { ++changes; });
    f.table.DisableControls();
    for (f.table.First(); !f.table.Eof(); f.table.Next()) {
        f.table.Edit();
        f.table.FieldByName("Level").SetAsInteger(f.table.FieldByName("Level").AsInteger() + 1);
        f.table.Post();
        QCOMPARE(f.grid->currentIndex().row(), 0); // the grid does not follow the walk
    }
    f.source.Post(); // nothing pending, nothing heard
    QCOMPARE(changes, 0);
    f.table.EnableControls();
    QCOMPARE(changes, 1); // one refresh for the whole walk
    QCOMPARE(f.grid->model()->rowCount(), 5);
    QCOMPARE(f.grid->currentIndex().row(), 4); // where the walk ended
    QCOMPARE(f.grid->model()->index(4, 2).data().toString(), QStringLiteral("41"));
}

// The filter keeps records 1, 3 and 5 and resets the current row to 0; after ordering by Name, the
// grid's current row follows the current record to its new place.
void KuDBGridTest::followsFilterAndOrderSetOnTheTable() {
    TGridFixture f;
    f.Click(3, 0);
    f.table.SetFilter("CheckVisible = True");
    f.table.SetFiltered(true);
    QCOMPARE(f.grid->model()->rowCount(), 3);
    QCOMPARE(f.grid->model()->index(1, 0).data().toString(), QString::fromUtf8("バンホール"));
    QCOMPARE(f.grid->model()->index(2, 0).data().toString(), QString::fromUtf8("タルティーン"));
    QCOMPARE(f.grid->currentIndex().row(), 0); // the filter made the first row current
    f.Click(2, 0);
    QCOMPARE(f.table.FieldByName("Name").AsString(), std::string("タルティーン"));

    // Ordered by name the current row comes first, and the grid's current row goes with it.
    f.table.SetIndexFieldNames("Name");
    QCOMPARE(f.grid->model()->index(0, 0).data().toString(), QString::fromUtf8("タルティーン"));
    QCOMPARE(f.grid->currentIndex().row(), 0);

    f.table.SetFiltered(false);
    QCOMPARE(f.grid->model()->rowCount(), 5);
    QVERIFY(f.boxes.shown.isEmpty());
}

// Once switched to another table the source must stop hearing the old one, and a source deleted
// while attached must leave the table usable by another source.
void KuDBGridTest::sourceNoLongerHearsATableItLeft() {
    TGridFixture f;
    int changes = 0;
    QObject::connect(&f.source, &TDataSource::DataChange, [&] { ++changes; });
    TClientDataSet other;
    other.CreateDataSet({AutoIncFieldDef("ID"), StringFieldDef("Name", 40)});
    f.source.SetDataSet(&other);
    QCOMPARE(f.grid->model()->rowCount(), 1); // the empty table's blank row
    QCOMPARE(f.grid->model()->index(0, 0).data().toString(), QString());
    changes = 0;
    f.table.Last();
    QCOMPARE(changes, 0);

    // A source that goes away leaves its table, which goes on without it.
    auto gone = std::make_unique<TDataSource>();
    gone->SetDataSet(&f.table);
    gone.reset();
    f.table.First();
    f.source.SetDataSet(&f.table);
    QCOMPARE(f.grid->model()->rowCount(), 5);
    QCOMPARE(f.grid->currentIndex().row(), 0);
}

// A row appended by code and then given a value through the table counts as modified, so Up posts
// it instead of dropping it.
void KuDBGridTest::aNewRowFilledOnTheTableIsNotDropped() {
    TGridFixture f;
    f.Click(4, 0);
    f.table.Append();
    QCOMPARE(f.grid->model()->rowCount(), 6);
    QCOMPARE(f.grid->currentIndex().row(), 5);
    QVERIFY(!f.source.Modified());
    f.table.FieldByName("Name").SetAsString("コール");
    QVERIFY(f.source.Modified());
    QCOMPARE(f.grid->model()->index(5, 0).data().toString(), QString::fromUtf8("コール"));
    QTest::keyClick(f.grid, Qt::Key_Up); // leaving posts it: the row was filled
    QCOMPARE(f.table.RecordCount(), 6);
    QVERIFY(!f.source.Modified());
}

// A double click on a cell gives OnCellDblClick with its column, one on a title gives
// OnTitleDblClick with its column, and each also gives OnDblClick, hence the count of two.
void KuDBGridTest::doubleClickEvents() {
    TGridFixture f;
    QSignalSpy cells(f.grid, &TKuDBGrid::OnCellDblClick);
    QSignalSpy titles(f.grid, &TKuDBGrid::OnTitleDblClick);
    QSignalSpy plain(f.grid, &TKuDBGrid::OnDblClick);
    f.grid->SetReadOnly(true);
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, f.CellCentre(1, 2));
    QCOMPARE(cells.count(), 1);
    QCOMPARE(cells[0][0].toInt(), 2);
    auto* header = f.grid->horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles[0][0].toInt(), 1);
    QCOMPARE(plain.count(), 2);
}

// With the second record filtered out, view rows 0 to 3 hold records 1, 3, 4 and 5. Ctrl-clicks
// build a row selection that a plain click clears, and a Ctrl-click on a check box also toggles
// it. Posting copies the edit to each selected row, with start, one data change per row and end;
// the filter is off during the copy and back on after, and the grid returns to the edited record.
void KuDBGridTest::ctrlClicksSelectRowsAndAnEditIsCopiedToThem() {
    TGridFixture f;
    f.grid->SetOptions(TDBGridOptions(WindowOptions).Include(dgMultiSelect));
    f.grid->SetOptionsKu({dgxBoolCheckBox, dgxEditMultiSelect});
    f.table.SetFilter("Level <> 10");
    f.table.SetFiltered(true);

    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, f.CellCentre(2, 0));
    f.Click(3, 0); // a plain click clears the selection
    QVERIFY(f.grid->SelectedRows().empty());
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, f.CellCentre(0, 0));
    // Ticking off row 2's box while it joins the selection.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, f.CellCentre(1, 3));
    QCOMPARE(f.grid->SelectedRows(), (std::set<int>{0, 1}));
    QCOMPARE(f.table.State(), TDataSetState::Edit);
    QCOMPARE(f.grid->CellLook(0, 0).SelectedLook, true); // multi-selected rows show selected

    QSignalSpy start(f.grid, &TKuDBGrid::OnStartEditMultiSelect);
    QSignalSpy copied(f.grid, &TKuDBGrid::OnDataChangeEditMultiSelect);
    QSignalSpy end(f.grid, &TKuDBGrid::OnEndEditMultiSelect);
    QObject::connect(f.grid, &TKuDBGrid::OnDataChangeEditMultiSelect,
                     [&] { QVERIFY(!f.table.Filtered()); });
    f.source.Post();
    QCOMPARE(start.count(), 1);
    QCOMPARE(end.count(), 1);
    QCOMPARE(copied.count(), 2);
    // Signal arguments 1 and 2 are the running number and the count of selected rows: the second
    // copy reports 2 of 2.
    QCOMPARE(copied[1][1].toInt(), 2); // running row number
    QCOMPARE(copied[1][2].toInt(), 2); // selected rows
    QVERIFY(f.table.Filtered());
    QCOMPARE(f.table.RecordCount(), 4);
    QVERIFY(!f.Stored(0, "CheckVisible")); // copied from row 2
    QVERIFY(!f.Stored(1, "CheckVisible"));
    QVERIFY(f.Stored(3, "CheckVisible")); // not selected
    QCOMPARE(f.table.RecNo(), 2);         // back on the edited row
    QCOMPARE(f.grid->currentIndex().row(), 1);
    QCOMPARE(f.grid->SelectedRows(), (std::set<int>{0, 1}));
    QVERIFY(f.boxes.shown.isEmpty());
}

// Turning on dgxDragMultiSelect also turns on dgMultiSelect. A press on the indicator at row 1 and
// a release at row 3 select rows 1 to 3, leaving the current record on the last row passed, the
// only one marked. Editing is switched off during the drag and restored afterwards.
void KuDBGridTest::dragOnTheIndicatorSelectsTheRowsPassed() {
    TGridFixture f;
    f.grid->SetOptions(TDBGridOptions(WindowOptions).Include(dgIndicator));
    f.grid->SetOptionsKu({dgxBoolCheckBox, dgxDragMultiSelect});
    QVERIFY(f.grid->Options().Contains(dgMultiSelect));
    QWidget* indicator = f.grid->verticalHeader()->viewport();
    auto send = [&](QEvent::Type type, int row) {
        // An x of 4 lies within the indicator column, and y is taken from the data row, so the
        // press lands on that row's indicator.
        const QPoint at(4, f.CellCentre(row, 0).y());
        QMouseEvent event(type, at, indicator->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(indicator, &event);
    };
    send(QEvent::MouseButtonPress, 1);
    QCOMPARE(f.grid->editTriggers(), QAbstractItemView::NoEditTriggers); // while dragging
    send(QEvent::MouseMove, 3);
    send(QEvent::MouseButtonRelease, 3);
    QCOMPARE(f.grid->SelectedRows(), (std::set<int>{1, 2, 3}));
    QCOMPARE(f.table.RecNo(), 4);
    QCOMPARE(f.grid->model()->headerData(3, Qt::Vertical).toString(), QString::fromUtf8("▶"));
    QCOMPARE(f.grid->model()->headerData(2, Qt::Vertical).toString(), QString());
    QVERIFY(f.grid->editTriggers() != QAbstractItemView::NoEditTriggers);
}

// A wheel turn with an editor open posts the typed text first, then moves one record, from RecNo 2
// to 3.
void KuDBGridTest::typedTextIsPostedBeforeAWheelTurn() {
    TGridFixture f;
    QLineEdit* line = f.Type(1, 0, QStringLiteral("xyz"));
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("xyz"));
    f.Wheel(-120);
    QCOMPARE(f.table.RecNo(), 3);
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.StoredText(1, "Name"), std::string("xyz"));
    QCOMPARE(f.grid->model()->index(1, 0).data().toString(), QStringLiteral("xyz"));
    QVERIFY(f.boxes.shown.isEmpty());
}

// The first typed key puts the table into Edit with one StateChange; a Post or Cancel from the
// source also closes the editor, and Cancel brings back the stored Level of 30. F2 alone opens an
// editor without leaving Browse.
void KuDBGridTest::typingEditsAndAnOutsidePostOrCancelTakesTheEditor() {
    TGridFixture f;
    int states = 0;
    QObject::connect(&f.source, &TDataSource::StateChange, [&] { ++states; });
    QLineEdit* line = f.Type(2, 0, QStringLiteral("a"));
    QVERIFY(line);
    // The first key already puts the row into editing, so the windows' buttons can follow.
    QCOMPARE(f.table.State(), TDataSetState::Edit);
    QCOMPARE(states, 1);
    QTest::keyClicks(line, QStringLiteral("bc")); // editing does not reset what was typed
    QCOMPARE(line->text(), QStringLiteral("abc"));
    f.source.Post();
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.StoredText(2, "Name"), std::string("abc"));
    QVERIFY(!f.grid->EditorIndex().isValid());

    line = f.Type(3, 2, QStringLiteral("77"));
    QVERIFY(line);
    QCOMPARE(f.table.State(), TDataSetState::Edit);
    f.source.Cancel();
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QVERIFY(!f.grid->EditorIndex().isValid());
    // ViewValue index 3 is Level, since the table's first field is ID.
    QCOMPARE(std::get<std::int32_t>(f.table.ViewValue(3, 3)), 30);
    QCOMPARE(f.grid->model()->index(3, 2).data().toString(), QStringLiteral("30"));
    // Opening an editor without typing changes nothing.
    QTest::keyClick(f.grid, Qt::Key_F2);
    QVERIFY(f.Editor());
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QVERIFY(f.boxes.shown.isEmpty());
}

// The pick list opens on the item matching the cell's text, in both the combo and its popup, so
// Return in the popup keeps the same value.
void KuDBGridTest::pickListOpensOnTheCellsValue() {
    TGridFixture f;
    f.Click(1, 1); // "町", the list's second item
    QTest::keyClick(f.grid, Qt::Key_F2);
    auto* combo = f.grid->findChild<QComboBox*>(QStringLiteral("KuDBGridPickList"));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), QString::fromUtf8("町"));
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->view()->currentIndex().row(), 1);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    f.source.Post();
    QCOMPARE(f.StoredText(1, "MemoGroup"), std::string("町"));
    QVERIFY(f.boxes.shown.isEmpty());
}

// Append, drop, filter and delete all change the row count while the current column stays, column
// 2 through the first three and column 1 through the Ctrl+Delete.
void KuDBGridTest::rowCountChangesKeepTheColumn() {
    TGridFixture f;
    f.Click(4, 2);
    QTest::keyClick(f.grid, Qt::Key_Down); // appends
    QCOMPARE(f.table.State(), TDataSetState::Insert);
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(5, 2));
    QTest::keyClick(f.grid, Qt::Key_Up); // drops the untouched row
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(4, 2));
    f.table.SetFilter("Level >= 20");
    f.table.SetFiltered(true);
    QCOMPARE(f.grid->model()->rowCount(), 3);
    QCOMPARE(f.grid->currentIndex().column(), 2);
    // Without dgxNotCtrlDelKey, Ctrl+Delete deletes, and without dgConfirmDelete it asks nothing.
    f.grid->SetOptionsKu({dgxBoolCheckBox});
    f.Click(1, 1);
    QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.grid->model()->rowCount(), 2);
    QCOMPARE(f.grid->currentIndex().column(), 1);
}

// An empty editable table shows one blank row; typing into it starts an Insert in that same row,
// and Post stores the first record. Down on the blank row appends a row marked *, and Up drops it
// again. A read-only grid hides the blank row.
void KuDBGridTest::theFirstRecordIsTypedIntoTheBlankRowOfAnEmptyTable() {
    TGridFixture f;
    f.DeleteAll();
    QCOMPARE(f.table.RecordCount(), 0);
    QCOMPARE(f.grid->model()->rowCount(), 1); // one blank row
    QCOMPARE(f.grid->currentIndex().row(), 0);
    QCOMPARE(f.grid->model()->index(0, 0).data().toString(), QString());
    QLineEdit* line = f.Type(0, 0, QStringLiteral("ab"));
    QVERIFY(line);
    QCOMPARE(f.table.State(), TDataSetState::Insert);
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QCOMPARE(line->text(), QStringLiteral("ab"));
    f.source.Post();
    QCOMPARE(f.table.RecordCount(), 1);
    QCOMPARE(f.StoredText(0, "Name"), std::string("ab"));
    QCOMPARE(f.grid->model()->rowCount(), 1);

    // Down on the blank row appends; an untouched new row goes again.
    f.DeleteAll();
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QTest::keyClick(f.grid, Qt::Key_Down);
    QCOMPARE(f.table.State(), TDataSetState::Insert);
    QCOMPARE(f.grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
    QTest::keyClick(f.grid, Qt::Key_Up);
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QTest::keyClick(f.grid, Qt::Key_F2);
    QVERIFY(f.Editor());

    // A grid that cannot edit shows no blank row.
    f.grid->SetReadOnly(true);
    QCOMPARE(f.grid->model()->rowCount(), 0);
    f.grid->SetReadOnly(false);
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QVERIFY(f.boxes.shown.isEmpty());
}

// With dgTabs, Tab stores the editor's text in the current cell's field and moves to the next cell
// without carrying the text over, and the pick list opened there is closed again. Without dgTabs,
// Tab stores the text, closes the editor and leaves the grid, and none of the text reaches the
// next widget.
void KuDBGridTest::tabTakesTheCellsTextAndNeverMixesTwoCells() {
    TGridFixture f;
    f.grid->SetOptions(TDBGridOptions(WindowOptions).Include(dgTabs));
    QLineEdit* line = f.Type(1, 0, QStringLiteral("T2"));
    QVERIFY(line);
    QTest::keyClick(line, Qt::Key_Tab);
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(1, 1));
    QCOMPARE(f.table.FieldByName("Name").AsString(), std::string("T2"));
    QCOMPARE(f.table.FieldByName("MemoGroup").AsString(), std::string("町")); // untouched
    QTRY_VERIFY(!f.grid->findChild<QComboBox*>(QStringLiteral("KuDBGridPickList")));
    f.source.Post();
    QCOMPARE(f.StoredText(1, "Name"), std::string("T2"));
    QCOMPARE(f.StoredText(1, "MemoGroup"), std::string("町"));

    // Without tabs between cells Tab takes the text and leaves the grid.
    f.grid->SetOptions(WindowOptions);
    // A second focusable widget below the grid, for Tab to move to.
    QLineEdit* other = new QLineEdit(&f.form);
    other->move(0, 205);
    other->show();
    line = f.Type(2, 0, QStringLiteral("x"));
    QVERIFY(line);
    QTest::keyClick(line, Qt::Key_Tab);
    QCOMPARE(f.table.FieldByName("Name").AsString(), std::string("x"));
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(2, 0));
    QTRY_VERIFY(!f.grid->EditorIndex().isValid());
    QCOMPARE(other->text(), QString());
}

// Return on a cell opens an editor holding its text, and Insert appends a row at the end and moves
// to it; in a read-only grid neither key does anything.
void KuDBGridTest::enterOpensTheEditorAndInsertAppends() {
    TGridFixture f;
    f.Click(2, 0);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QLineEdit* line = f.Editor();
    QVERIFY(line);
    QCOMPARE(line->text(), QString::fromUtf8("バンホール"));
    QTest::keyClick(line, Qt::Key_Escape);
    QTRY_VERIFY(!f.grid->EditorIndex().isValid());
    QTest::keyClick(f.grid, Qt::Key_Insert);
    QCOMPARE(f.table.State(), TDataSetState::Insert);
    QCOMPARE(f.grid->model()->rowCount(), 6);
    QCOMPARE(f.grid->currentIndex(), f.grid->model()->index(5, 0));
    f.grid->SetReadOnly(true);
    // Cancelling drops the inserted row before the read-only checks.
    f.source.Cancel();
    QTest::keyClick(f.grid, Qt::Key_Insert);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QCOMPARE(f.table.State(), TDataSetState::Browse);
    QVERIFY(!f.Editor());
}

// Rows grow to fit the font, with at least the font's line height at 30 pixels, and with
// TitleHeight -1 the title row matches them.
void KuDBGridTest::rowHeightFollowsTheFont() {
    TGridFixture f;
    QFont big = f.grid->font();
    big.setPixelSize(30);
    f.grid->setFont(big);
    const int needed = QFontMetrics(big).height();
    QVERIFY2(f.grid->rowHeight(0) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(f.grid->rowHeight(0)).arg(needed)));
    QCOMPARE(f.grid->horizontalHeader()->height(), f.grid->rowHeight(0)); // TitleHeight -1
}

// After a horizontal scroll the whole title viewport is repainted, not only the strip scrolled in,
// so a group caption over several columns is redrawn centred in its new place.
void KuDBGridTest::scrollingRepaintsTheWholeTitleRow() {
    TGridFixture f;
    f.grid->SetTitleHeight(32);
    f.grid->SetTitleLayout({QString::fromUtf8("0,3,場所")});
    f.grid->resize(260, 200);
    QWidget* titles = f.grid->horizontalHeader()->viewport();
    QCoreApplication::processEvents();
    // Collects the region of every paint event the title viewport receives.
    struct TPaints : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            // Returning false lets each paint go through as usual.
            return false;
        }
    } paints;
    titles->installEventFilter(&paints);
    f.grid->horizontalScrollBar()->setValue(1);
    QTRY_VERIFY(!paints.painted.isEmpty());
    // Lets any further queued paints arrive before the union is compared with the whole viewport.
    QCoreApplication::processEvents();
    QCOMPARE(paints.painted.boundingRect(), titles->rect());
}

// A 32-pixel pick-list column still gives the combo an edit field wide enough for two digits, and
// the combo starts at the cell's left edge.
void KuDBGridTest::aNarrowPickListColumnKeepsItsValueReadable() {
    TGridFixture f;
    // A copy of column 1 is given a narrow width and a new list, then put back with SetColumn.
    TKuColumn minutes = f.grid->Columns()[1];
    minutes.Width = 32;
    minutes.PickList = {QString(), QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("30"),
                        QStringLiteral("45")};
    f.grid->SetColumn(1, minutes);
    f.Click(1, 1);
    QTest::keyClick(f.grid, Qt::Key_F2);
    auto* combo = f.grid->findChild<QComboBox*>(QStringLiteral("KuDBGridPickList"));
    QVERIFY(combo);
    // The text field left of the arrow holds two digits.
    QStyleOptionComboBox box;
    box.initFrom(combo);
    box.editable = true;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &box,
                                                       QStyle::SC_ComboBoxEditField, combo);
    QVERIFY2(field.width() >= combo->fontMetrics().horizontalAdvance(QStringLiteral("45")),
             qPrintable(QStringLiteral("edit field %1 wide").arg(field.width())));
    QCOMPARE(combo->geometry().left(), f.grid->visualRect(f.grid->currentIndex()).left());
}

// A press and a release over different check boxes toggle neither; Space toggles the current check
// box unless its column is read-only.
void KuDBGridTest::checkBoxesToggleOnlyWherePressedAndReleasedAndBySpace() {
    TGridFixture f;
    // Press on row 2's box, release over row 4's: neither toggles.
    QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, f.CellCentre(1, 3));
    QTest::mouseMove(f.grid->viewport(), f.CellCentre(3, 3));
    QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, f.CellCentre(3, 3));
    f.source.Post();
    QVERIFY(!f.Stored(1, "CheckVisible"));
    QVERIFY(!f.Stored(3, "CheckVisible"));

    f.Click(2, 3);
    QVERIFY(!f.table.FieldByName("CheckVisible").AsBoolean()); // row 3 was true
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(f.table.FieldByName("CheckVisible").AsBoolean());
    f.Click(2, 4); // read-only: Space changes nothing
    QTest::keyClick(f.grid, Qt::Key_Space);
    QVERIFY(!f.table.FieldByName("SystemCheck").AsBoolean());
    QVERIFY(f.boxes.shown.isEmpty());
}

// With YORRA_SCREENSHOT set to a file name, saves a grid with group titles, stripes and check
// boxes, for looking at.
void KuDBGridTest::screenshotOfTitlesStripesAndCheckBoxes() {
    TGridFixture f;
    f.grid->SetTitleHeight(32);
    f.grid->SetTitleLayout({QString::fromUtf8("0,2,場所"), QString::fromUtf8("3,2,チェック")});
    f.Click(2, 1);
    const QImage shot = f.grid->grab().toImage();
    // The corner below the last row and left of the right edge shows the grid colour rather than
    // the window background.
    QCOMPARE(shot.pixelColor(f.grid->width() - 5, f.grid->height() - 5), GridColor);
    const QString path = qEnvironmentVariable("YORRA_SCREENSHOT");
    if (!path.isEmpty())
        QVERIFY(shot.save(path));
}

// Creates the application the widget tests need and runs each private slot as one test.
QTEST_MAIN(KuDBGridTest)
#include "kudbgrid_test.moc"
