/*
 * Implements a data-aware table view over a TClientDataSet reached through a TDataSource. The grid
 * listens to the source's DataChange, StateChange, AfterPost and UpdateData signals, refreshes its
 * model and moves its current cell to the data set's cursor row. User navigation moves the cursor
 * the other way, and the syncing_ flag keeps the two directions from feeding back into each other.
 * Edits, deletes, appends and check-box toggles go through the data source, and its exceptions
 * become a deferred error box. With edit multi-select, field edits made on one row are recorded
 * and copied to every selected row after a post.
 */
#include "shell/ui/KuDBGrid.h"

#include "platform/MessageBox.h"
#include "shell/ui/DataSource.h"
#include "shell/ui/KuDBGridDelegate.h"
#include "shell/ui/KuDBGridHeader.h"
#include "shell/ui/KuDBGridModel.h"
#include "storage/FileError.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <exception>

namespace {

const char* const DeleteRecordQuestion = "レコードを削除しますか?";

QString ErrorText(const std::exception& e) {
    return QString::fromStdString(UserErrorText(e, {}));
}

} // namespace

// The grid owns a default message box, and messageBox_ points at it; every dialog goes through
// messageBox_.
TKuDBGrid::TKuDBGrid(QWidget* parent)
    : QTableView(parent), model_(new TKuDBGridModel(*this)), header_(new TKuDBGridHeader(*this)),
      ownMessageBox_(std::make_unique<TQtMessageBox>()), messageBox_(ownMessageBox_.get()) {
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new TKuDBGridDelegate(*this));
    // The grid shows the current cell itself; Qt's selection would only fight the cursor.
    setSelectionMode(QAbstractItemView::NoSelection);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 4 pixels, so a 13-pixel font gives 17-pixel rows.
    ApplyRowHeight();
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    header_->setHighlightSections(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Puts color_ into the palette's Base role so that empty areas match the cells.
    SetColor(color_);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TKuDBGrid::OnTopLeftChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TKuDBGrid::OnTopLeftChanged);
    // The header moves its pixels on scrolling and paints only the strip that came into view;
    // a group title spans several columns, so all of it is painted again.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_->viewport(),
            [this] { header_->viewport()->update(); });
    // While a drag runs past the top or bottom row, the timer steps the cursor once every 100 ms.
    dragTimer_.setInterval(100);
    connect(&dragTimer_, &QTimer::timeout, this, &TKuDBGrid::DragTimerTimer);
    // eventFilter takes mouse events on the row indicator for drag selection.
    verticalHeader()->viewport()->installEventFilter(this);
    connect(header_, &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        emit OnTitleDblClick(column);
        emit OnDblClick();
    });
    // Applies the default options once the header, model and palette are in place.
    ApplyOptions();
}

TKuDBGrid::~TKuDBGrid() = default;

void TKuDBGrid::SetTitleHeight(int value) {
    // NormalizeKuTitleHeight decides the stored value; a negative result makes ApplyTitleHeight
    // use the row height.
    titleHeight_ = NormalizeKuTitleHeight(value);
    ApplyTitleHeight();
}

void TKuDBGrid::SetTitleLayout(const QStringList& lines) {
    std::vector<std::string> texts;
    for (const QString& line : lines)
        texts.push_back(line.toStdString());
    titleGroups_ = ParseKuTitleLayout(texts);
    titleLayout_ = lines;
    header_->viewport()->update();
}

void TKuDBGrid::SetStripeRowColors(const TStripeRowColors& value) {
    stripeRowColors_ = value;
    viewport()->update();
}

void TKuDBGrid::SetSelectRowColors(const TSelectRowColors& value) {
    selectRowColors_ = value;
    viewport()->update();
}

void TKuDBGrid::SetOptions(TDBGridOptions value) {
    options_.SetOptions(value);
    ApplyOptions();
}

void TKuDBGrid::SetOptionsKu(TDBGridOptionsKu value) {
    options_.SetOptionsKu(value);
    ApplyOptions();
}

void TKuDBGrid::SetIndicatorWidth(int value) {
    indicatorWidth_ = value;
    ApplyOptions();
}

void TKuDBGrid::SetDataSource(TDataSource* value) {
    // Cuts every connection from the old source to this grid, so a replaced source no longer
    // drives it.
    if (dataSource_)
        disconnect(dataSource_, nullptr, this, nullptr);
    dataSource_ = value;
    if (dataSource_) {
        connect(dataSource_, &TDataSource::DataChange, this, &TKuDBGrid::DataChanged);
        connect(dataSource_, &TDataSource::StateChange, this, &TKuDBGrid::StateChanged);
        connect(dataSource_, &TDataSource::AfterPost, this, &TKuDBGrid::AfterPost);
        connect(dataSource_, &TDataSource::UpdateData, this, &TKuDBGrid::UpdateData);
        connect(dataSource_, &QObject::destroyed, this, [this] { model_->Reset(); });
    }
    // Row numbers in selectedRows_ belong to the old data, so they are dropped.
    selectedRows_.clear();
    model_->Reset();
    SyncCurrentRow();
}

void TKuDBGrid::SetColor(const QColor& value) {
    color_ = value;
    QPalette colors = palette();
    colors.setColor(QPalette::Base, value);
    setPalette(colors);
}

void TKuDBGrid::SetReadOnly(bool value) {
    readOnly_ = value;
    UpdateRealEditing();
    model_->Refresh(); // the blank row of an empty table comes or goes
    SyncCurrentRow();
}

void TKuDBGrid::SetDefaultDrawing(bool value) {
    defaultDrawing_ = value;
    UpdateRealEditing();
    viewport()->update();
}

void TKuDBGrid::SetColumns(std::vector<TKuColumn> columns) {
    columns_ = std::move(columns);
    model_->Reset();
    ApplyColumns();
    SyncCurrentRow();
}

void TKuDBGrid::SetColumn(int index, TKuColumn column) {
    // at() throws std::out_of_range for a bad index; unlike SetColumns, this refreshes the model
    // instead of resetting it.
    columns_.at(static_cast<std::size_t>(index)) = std::move(column);
    ApplyColumns();
    model_->Refresh();
    header_->viewport()->update();
}

// Returns null when there is no source or data set, or when the column is out of range, including
// the -1 from SelectedIndex; otherwise it returns what FindField gives for the column's FieldName.
TField* TKuDBGrid::ColumnField(int column) const {
    if (!dataSource_ || !dataSource_->DataSet() || column < 0 ||
        column >= static_cast<int>(columns_.size()))
        return nullptr;
    return dataSource_->DataSet()->FindField(
        columns_[static_cast<std::size_t>(column)].FieldName.toStdString());
}

int TKuDBGrid::SelectedIndex() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

TField* TKuDBGrid::SelectedField() const {
    return ColumnField(SelectedIndex());
}

void TKuDBGrid::ToggleRowSelected(int row) {
    // erase returns 0 when the row was not selected, and the row is then inserted, so each call
    // flips the row.
    if (!selectedRows_.erase(row))
        selectedRows_.insert(row);
    viewport()->update();
}

void TKuDBGrid::ClearSelectedRows() {
    selectedRows_.clear();
    viewport()->update();
}

bool TKuDBGrid::IsCheckBoxColumn(int column) const {
    const TField* field = ColumnField(column);
    return field &&
           IsKuCheckBoxCell(field->DataType() == TFieldType::Boolean, defaultDrawing_, OptionsKu());
}

bool TKuDBGrid::IsCellEditable(int column) const {
    const TField* field = ColumnField(column);
    // Field, grid, options and column must all allow editing; a null field stops the chain before
    // columns_ is indexed without a bounds check.
    return field && !field->ReadOnly() && !readOnly_ && options_.EditingWish() &&
           !columns_[static_cast<std::size_t>(column)].ReadOnly;
}

QColor TKuDBGrid::ColumnColor(int column) const {
    const QColor& own = columns_.at(static_cast<std::size_t>(column)).Color;
    // An invalid column color means the column uses the grid's color.
    return own.isValid() ? own : color_;
}

TKuCellLook TKuDBGrid::CellLook(int row, int column) const {
    const QModelIndex current = currentIndex();
    TKuCellState cell;
    cell.SelectedCell = current.isValid() && current.row() == row &&
                        (current.column() == column || HasOption(TDBGridOption::dgRowSelect));
    cell.AlwaysShowSelection = HasOption(TDBGridOption::dgAlwaysShowSelection);
    // Focus inside an open editor still counts as the grid having focus.
    cell.Focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    cell.MultiSelectedRow = selectedRows_.count(row) > 0;
    cell.TableOpen = dataSource_ && dataSource_->Active();
    // RecNo is 1-based: view row 0 is record 1.
    cell.RecNo = row + 1;
    cell.ColumnHasGridColor = ColumnColor(column) == color_;
    return DecideKuCellLook(cell, stripeRowColors_, selectRowColors_);
}

void TKuDBGrid::ReportError(const QString& text) {
    // Painting may report: show the box once the paint is over, and one at a time.
    if (reportPending_)
        return;
    reportPending_ = true;
    // The zero-delay timer shows the box from the event loop, after the current paint or handler
    // has returned.
    QTimer::singleShot(0, this, [this, text] {
        messageBox_->Show(this, text, TMsgType::Error, TMsgButtons::Ok);
        reportPending_ = false;
    });
}

void TKuDBGrid::RaiseDrawColumnCell(QPainter* painter, const QRect& rect, int column,
                                    bool selected) {
    emit OnDrawColumnCell(painter, rect, column, selected);
}

QModelIndex TKuDBGrid::EditorIndex() const {
    const QModelIndex current = currentIndex();
    // A cell has an open editor when an index widget sits on the current index; otherwise the
    // result is an invalid index.
    return current.isValid() && indexWidget(current) ? current : QModelIndex();
}

int TKuDBGrid::CursorRow() const {
    if (!dataSource_ || !dataSource_->Active())
        return -1;
    const TClientDataSet& table = *dataSource_->DataSet();
    // An inserted record shows as the row after the last, so with 5 records the new row is view
    // row 5.
    if (table.State() == TDataSetState::Insert)
        return table.RecordCount();
    if (table.RecordCount() == 0)
        return HasBlankRow() ? 0 : -1;
    return table.RecNo() - 1;
}

bool TKuDBGrid::HasBlankRow() const {
    return dataSource_ && dataSource_->State() == TDataSetState::Browse &&
           dataSource_->DataSet()->RecordCount() == 0 && !readOnly_ && options_.EditingWish();
}

void TKuDBGrid::EditorTextEdited() {
    // Only the first keystroke in Browse state starts Edit; later ones find the source already
    // editing.
    if (!dataSource_ || dataSource_->State() != TDataSetState::Browse)
        return;
    try {
        dataSource_->Edit(); // on the blank row of an empty table: the first record
    } catch (const std::exception& e) {
        ReportError(ErrorText(e));
    }
}

void TKuDBGrid::UpdateData() {
    // When the source asks for data, the open editor's text is written into its field first.
    const QModelIndex index = EditorIndex();
    if (index.isValid())
        commitData(indexWidget(index));
}

void TKuDBGrid::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    emit OnKeyDown(key, event->modifiers());
    // A key code of 0 is consumed without further handling.
    if (key == 0) {
        event->accept();
        return;
    }
    const bool editing = dataSource_ && (dataSource_->State() == TDataSetState::Edit ||
                                         dataSource_->State() == TDataSetState::Insert);
    try {
        // Ctrl+Delete deletes the current record unless dgxNotCtrlDelKey is set; the key is
        // consumed either way.
        if (key == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
            if (!OptionsKu().Contains(TDBGridOptionKu::dgxNotCtrlDelKey))
                DeleteCurrentRecord();
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape && editing) {
            dataSource_->Cancel();
            event->accept();
            return;
        }
        const bool untouchedNewRow = dataSource_ && dataSource_->State() == TDataSetState::Insert &&
                                     !dataSource_->Modified();
        // Moving up or down off an appended row that nobody has typed into drops the row instead
        // of posting an empty record.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && untouchedNewRow) {
            dataSource_->Cancel();
            event->accept();
            return;
        }
        const bool canAppend =
            dataSource_ && dataSource_->Active() && !readOnly_ && options_.EditingWish();
        if (key == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && canAppend) {
            dataSource_->Append();
            event->accept();
            return;
        }
        const QModelIndex current = currentIndex();
        const bool noEditor = !EditorIndex().isValid();
        // Enter opens an editor on an editable cell when none is open; with an editor open, Enter
        // falls through to the default handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && noEditor && current.isValid() &&
            (model_->flags(current) & Qt::ItemIsEditable)) {
            edit(current);
            event->accept();
            return;
        }
        if (key == Qt::Key_Space && event->modifiers() == Qt::NoModifier && noEditor &&
            current.isValid() && IsCheckBoxColumn(current.column())) {
            ToggleCheckBox(current);
            event->accept();
            return;
        }
        const bool atLastRow = current.isValid() && current.row() == model_->rowCount() - 1;
        // Down on the last row appends a record: with 3 rows, Down from row 2 starts row 3.
        if (key == Qt::Key_Down && atLastRow && canAppend) {
            dataSource_->Append();
            event->accept();
            return;
        }
    } catch (const std::exception& e) {
        // An exception from the data set ends the key: it is reported and never reaches
        // QTableView.
        ReportError(ErrorText(e));
        event->accept();
        return;
    }
    // Selection is updated before QTableView moves the current cell, so Shift+Up or Shift+Down
    // flips the row being left.
    if (HasOption(TDBGridOption::dgMultiSelect) && currentIndex().isValid())
        MultiSelectKey(key, event->modifiers());
    QTableView::keyPressEvent(event);
}

void TKuDBGrid::MultiSelectKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool upDown = key == Qt::Key_Up || key == Qt::Key_Down;
    const bool moving = upDown || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                        key == Qt::Key_Home || key == Qt::Key_End;
    if (upDown && (modifiers & Qt::ShiftModifier))
        ToggleRowSelected(currentIndex().row()); // the row passed
    else if (moving && !OptionsKu().Contains(TDBGridOptionKu::dgxKeyNoCancelMultiSelect))
        ClearSelectedRows();
}

void TKuDBGrid::DeleteCurrentRecord() {
    if (!dataSource_ || !dataSource_->Active() || readOnly_)
        return;
    // With dgConfirmDelete, any answer but Yes keeps the record.
    if (HasOption(TDBGridOption::dgConfirmDelete) &&
        messageBox_->Show(this, QString::fromUtf8(DeleteRecordQuestion), TMsgType::Confirmation,
                          TMsgButtons::YesNo) != TMsgAnswer::Yes)
        return;
    dataSource_->Delete();
}

void TKuDBGrid::mousePressEvent(QMouseEvent* event) {
    // The pressed cell is remembered so that mouseReleaseEvent toggles a box only when the press
    // and release fall on the same cell.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressIndex_ = index;
    QTableView::mousePressEvent(event);
    const bool multi = HasOption(TDBGridOption::dgMultiSelect) &&
                       (OptionsKu().Contains(TDBGridOptionKu::dgxIndicatorMultiSelect) ||
                        OptionsKu().Contains(TDBGridOptionKu::dgxEditMultiSelect));
    // Clicks outside the cells, Shift-clicks, and grids without indicator or edit multi-select
    // leave the selected rows unchanged.
    if (!index.isValid() || !multi || (event->modifiers() & Qt::ShiftModifier))
        return;
    const bool editing = dataSource_ && dataSource_->State() == TDataSetState::Edit;
    // With dgxEditMultiSelect, a click while editing acts like a Ctrl-click and adds the row to
    // the selection.
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) ||
                      (editing && OptionsKu().Contains(TDBGridOptionKu::dgxEditMultiSelect));
    if (ctrl)
        ToggleRowSelected(index.row());
    else
        ClearSelectedRows();
}

void TKuDBGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A box toggles only where the button went down and came up again.
    const bool sameCell = index == pressIndex_;
    if (event->button() == Qt::LeftButton) {
        pressIndex_ = QPersistentModelIndex();
        if (index.isValid() && sameCell && index == currentIndex())
            ToggleCheckBox(index);
    }
    // Edit triggers depend on whether the column now selected holds a check box.
    UpdateRealEditing();
}

void TKuDBGrid::ToggleCheckBox(const QModelIndex& index) {
    TField* field = ColumnField(index.column());
    TKuCheckBoxClick click;
    click.GridReadOnly = readOnly_;
    click.ColumnReadOnly = columns_[static_cast<std::size_t>(index.column())].ReadOnly;
    click.EditingWish = options_.EditingWish();
    click.RowSelect = HasOption(TDBGridOption::dgRowSelect);
    click.BooleanField = field && field->DataType() == TFieldType::Boolean;
    click.FieldModifiable = field && !field->ReadOnly();
    // CanToggleKuCheckBox decides from the collected flags and the Ku options; without an active
    // source nothing changes.
    if (!dataSource_ || !dataSource_->Active() || !CanToggleKuCheckBox(click, OptionsKu()))
        return;
    try {
        dataSource_->SetFieldValue(*field, !field->AsBoolean());
    } catch (const std::exception& e) {
        ReportError(ErrorText(e));
    }
}

void TKuDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit OnCellDblClick(index.column());
    QTableView::mouseDoubleClickEvent(event);
    emit OnDblClick();
}

void TKuDBGrid::wheelEvent(QWheelEvent* event) {
    // Each wheel event moves the record cursor by one row, whatever the delta, and never scrolls
    // the view; a negative delta goes to the next record.
    event->accept();
    const int delta = event->angleDelta().y();
    if (!dataSource_ || !dataSource_->Active() || delta == 0)
        return;
    try {
        dataSource_->MoveBy(delta < 0 ? 1 : -1);
    } catch (const std::exception& e) {
        ReportError(ErrorText(e));
    }
    viewport()->update();
}

void TKuDBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    UpdateRealEditing();
    viewport()->update();
}

void TKuDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
    // Focus that moves into the grid's own editor has not left the grid.
    const bool intoEditor = isAncestorOf(QApplication::focusWidget());
    if (HasOption(TDBGridOption::dgCancelOnExit) && !intoEditor && dataSource_ &&
        dataSource_->State() == TDataSetState::Insert && !dataSource_->Modified())
        dataSource_->Cancel();
}

void TKuDBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyRowHeight();
}

void TKuDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
    UpdateRealEditing();
    // lastColumn_ keeps the column for SyncCurrentRow, after a reload has lost the current index.
    if (current.isValid())
        lastColumn_ = current.column();
    // Moves made by SyncCurrentRow, and moves within one row, never move the data set's cursor.
    if (syncing_ || !current.isValid() || !dataSource_ || !dataSource_->Active() ||
        (previous.isValid() && current.row() == previous.row()))
        return;
    const TClientDataSet& table = *dataSource_->DataSet();
    if (current.row() == CursorRow())
        return;
    try {
        // Leaving a row posts its edit; a new row that was not touched is dropped.
        if (table.State() == TDataSetState::Insert && !dataSource_->Modified())
            dataSource_->Cancel();
        dataSource_->SetRecNo(current.row() + 1);
    } catch (const std::exception& e) {
        // On failure the view goes back to the row the data set is actually on.
        ReportError(ErrorText(e));
        SyncCurrentRow();
    }
}

void TKuDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab has taken the editor's text into its own cell already; it then moves on without
    // opening the next cell's editor, or leaves the grid when tabs do not move between cells.
    const bool tab = hint == QAbstractItemDelegate::EditNextItem ||
                     hint == QAbstractItemDelegate::EditPreviousItem;
    // Passing NoHint stops Qt's own move to the next or previous item; the move is made here
    // instead.
    QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    if (!tab)
        return;
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    // Without dgTabs, or past the first or last cell, focus passes to the previous or next widget.
    if (!HasOption(TDBGridOption::dgTabs) || !MoveToNeighbourColumn(forward))
        focusNextPrevChild(forward);
}

// Steps through the columns, wrapping into the next or previous row and skipping hidden ones:
// forward from the last column of row 2 lands on column 0 of row 3. It gives up after one full
// round or past the first or last row.
bool TKuDBGrid::MoveToNeighbourColumn(bool forward) {
    const QModelIndex current = currentIndex();
    const int columns = model_->columnCount();
    if (!current.isValid() || columns == 0)
        return false;
    int row = current.row(), column = current.column();
    for (int step = 0; step < columns; ++step) {
        column += forward ? 1 : -1;
        if (column >= columns) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columns - 1;
            --row;
        }
        if (row < 0 || row >= model_->rowCount())
            return false;
        if (!isColumnHidden(column)) {
            setCurrentIndex(model_->index(row, column));
            return true;
        }
    }
    return false;
}

void TKuDBGrid::DataChanged(TField* field) {
    const int rows = model_->rowCount();
    // During an edit with dgxEditMultiSelect, each changed field's name and value are recorded for
    // copying; changes made by the copy itself are not recorded.
    if (field && !copyingEdit_ && dataSource_->State() == TDataSetState::Edit &&
        OptionsKu().Contains(TDBGridOptionKu::dgxEditMultiSelect))
        fieldEditLists_.Add(field->FieldName(), field->Value());
    // A single field change repaints only the current row.
    if (field) {
        model_->RefreshRow(currentIndex().row());
        return;
    }
    model_->Refresh();
    // When the row count changes, the stored selected row numbers no longer apply.
    if (model_->rowCount() != rows)
        selectedRows_.clear();
    SyncCurrentRow();
    viewport()->update();
}

void TKuDBGrid::StateChanged() {
    viewport()->update();
    const TDataSetState state = dataSource_->State();
    // Posted (the editor's text was taken first) or cancelled (its text is dropped with it).
    const QModelIndex editor = EditorIndex();
    if (editor.isValid() && state != TDataSetState::Edit && state != TDataSetState::Insert)
        closeEditor(indexWidget(editor), QAbstractItemDelegate::NoHint);
    if (!copyingEdit_ && state != TDataSetState::Edit && state != TDataSetState::Insert)
        fieldEditLists_.Clear(); // posted and copied, or cancelled
}

void TKuDBGrid::AfterPost() {
    // Copies only when a user edit was recorded, rows are selected, and both dgMultiSelect and
    // dgxEditMultiSelect are on.
    if (!copyingEdit_ && !fieldEditLists_.Empty() && !selectedRows_.empty() &&
        HasOption(TDBGridOption::dgMultiSelect) &&
        OptionsKu().Contains(TDBGridOptionKu::dgxEditMultiSelect))
        CopyEditToSelectedRows();
}

void TKuDBGrid::CopyEditToSelectedRows() {
    TClientDataSet& table = *dataSource_->DataSet();
    // Rows are found again by their ID, since the filter is off while the edit is copied.
    const TField* id = nullptr;
    // The first AutoInc field serves as the ID; without one nothing is copied.
    for (int i = 0; i < table.FieldCount() && !id; ++i)
        if (table.Fields(i).DataType() == TFieldType::AutoInc)
            id = &table.Fields(i);
    if (!id)
        return;
    std::vector<TFieldValue> rows;
    // Selected view rows become ID values while the filter still applies; rows at or past the
    // record count are skipped.
    for (int row : selectedRows_)
        if (row < table.RecordCount())
            rows.push_back(table.ViewValue(row, id->Index()));
    const TFieldValue current = id->Value();
    // This is the current row's offset from the top visible row, restored once the copy is done.
    const int screenRow = currentIndex().row() - rowAt(0);
    const int count = static_cast<int>(rows.size());
    const bool filtered = table.Filtered();

    // copyingEdit_ keeps DataChanged, StateChanged and AfterPost from recording or copying the
    // copy's own edits.
    copyingEdit_ = true;
    emit OnStartEditMultiSelect();
    // The grid follows once, when the copy is done, so the selected rows stay as they were.
    table.DisableControls();
    try {
        table.SetFiltered(false);
        // n counts from 1 so that the progress signal reports n of count; an ID that is no longer
        // found is skipped.
        for (int n = 1; n <= count; ++n) {
            if (!table.Locate(id->FieldName(), rows[static_cast<std::size_t>(n - 1)]))
                continue;
            for (const TFieldEditValue& item : fieldEditLists_.Items()) {
                table.Edit();
                TField& field = table.FieldByName(item.FieldName);
                field.SetValue(item.Value);
                emit OnDataChangeEditMultiSelect(&field, n, count);
                table.Post();
            }
        }
    } catch (const std::exception& e) {
        // A failure cancels the pending edit and ends the copy; rows already posted keep their new
        // values.
        table.Cancel();
        ReportError(ErrorText(e));
    }
    // The filter, cursor position and controls are restored whether or not the copy failed.
    table.SetFiltered(filtered);
    emit OnEndEditMultiSelect();
    fieldEditLists_.Clear();
    table.Locate(id->FieldName(), current);
    copyingEdit_ = false;
    table.EnableControls();
    // Scrolls so the current row keeps its screen offset: row 40 that was shown 5 rows down gives
    // a scroll value of 35.
    verticalScrollBar()->setValue(std::max(0, currentIndex().row() - screenRow));
}

bool TKuDBGrid::eventFilter(QObject* watched, QEvent* event) {
    // Indicator mouse events that IndicatorMouse handles are consumed.
    if (watched == verticalHeader()->viewport() && IndicatorMouse(event))
        return true;
    return QTableView::eventFilter(watched, event);
}

bool TKuDBGrid::IndicatorMouse(QEvent* event) {
    if (!OptionsKu().Contains(TDBGridOptionKu::dgxDragMultiSelect) || !dataSource_ ||
        !dataSource_->Active())
        return false;
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const int y = mouse->position().toPoint().y();
    try {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const int row = rowAt(y);
            if (row < 0 || mouse->button() != Qt::LeftButton)
                return false;
            // A left press on a row starts the drag, moves the cursor there and flips that row's
            // selection.
            dragging_ = true;
            UpdateRealEditing();
            dataSource_->SetRecNo(row + 1);
            ToggleRowSelected(row);
            return true;
        }
        case QEvent::MouseMove: {
            if (!dragging_)
                return false;
            const int target = rowAt(y);
            if (y < 0 || target < 0) {
                // Above or below the rows: the timer keeps stepping.
                dragDirection_ = y < 0 ? -1 : 1;
                dragTimer_.start();
                return true;
            }
            dragTimer_.stop();
            // Steps one row at a time toward the row under the mouse, flipping each row reached,
            // and stops when a step fails to move.
            for (int row = currentIndex().row(); row != target; row = currentIndex().row()) {
                DragStep(target > row ? 1 : -1);
                if (currentIndex().row() == row)
                    break; // could not move
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (!dragging_)
                return false;
            dragging_ = false;
            dragTimer_.stop();
            UpdateRealEditing();
            return true;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        ReportError(ErrorText(e));
        // A failed step still counts as handled, so the event goes no further.
        return true;
    }
}

void TKuDBGrid::DragStep(int direction) {
    // The selection flips only when the cursor really moved, so nothing toggles at the first or
    // last record.
    const int before = currentIndex().row();
    dataSource_->MoveBy(direction);
    if (currentIndex().row() != before)
        ToggleRowSelected(currentIndex().row());
}

void TKuDBGrid::DragTimerTimer() {
    // A drag that has ended, or whose source is gone, stops the timer.
    if (!dragging_ || !dataSource_ || !dataSource_->Active()) {
        dragTimer_.stop();
        return;
    }
    try {
        DragStep(dragDirection_);
    } catch (const std::exception& e) {
        dragTimer_.stop();
        ReportError(ErrorText(e));
    }
}

// Moves the view's current cell to the data set's cursor row; it does nothing when there is no
// active source, no columns, or no cursor row.
void TKuDBGrid::SyncCurrentRow() {
    if (!dataSource_ || !dataSource_->Active() || model_->columnCount() == 0)
        return;
    const int row = CursorRow();
    if (row < 0)
        return;
    // A reload of the rows loses the current cell, but not the column the user is in.
    int column = std::min(currentIndex().isValid() ? currentIndex().column() : lastColumn_,
                          model_->columnCount() - 1);
    // Skips right past hidden columns, but never beyond the last column, which is taken even if
    // hidden.
    while (column < model_->columnCount() - 1 && isColumnHidden(column))
        ++column;
    const QModelIndex target = model_->index(row, column);
    if (target == currentIndex())
        return;
    syncing_ = true;
    // NoUpdate leaves Qt's selection alone; syncing_ tells currentChanged not to move the cursor
    // back.
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    syncing_ = false;
    scrollTo(target);
}

void TKuDBGrid::ApplyRowHeight() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ApplyTitleHeight();
}

void TKuDBGrid::ApplyOptions() {
    header_->setVisible(HasOption(TDBGridOption::dgTitles));
    verticalHeader()->setVisible(HasOption(TDBGridOption::dgIndicator));
    verticalHeader()->setFixedWidth(indicatorWidth_);
    // Grid lines show when either column lines or row lines are on; the two are not drawn
    // separately.
    setShowGrid(HasOption(TDBGridOption::dgColLines) || HasOption(TDBGridOption::dgRowLines));
    header_->setSectionsMovable(OptionsKu().Contains(TDBGridOptionKu::dgxColumnMove));
    header_->setSectionResizeMode(OptionsKu().Contains(TDBGridOptionKu::dgxColumnResize)
                                      ? QHeaderView::Interactive
                                      : QHeaderView::Fixed);
    setSelectionBehavior(HasOption(TDBGridOption::dgRowSelect) ? QAbstractItemView::SelectRows
                                                               : QAbstractItemView::SelectItems);
    setTabKeyNavigation(HasOption(TDBGridOption::dgTabs));
    ApplyTitleHeight();
    UpdateRealEditing();
    model_->Refresh(); // the blank row of an empty table comes or goes with editing
    SyncCurrentRow();
    viewport()->update();
}

void TKuDBGrid::ApplyColumns() {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        const TKuColumn& column = columns_[static_cast<std::size_t>(i)];
        setColumnHidden(i, !column.Visible);
        setColumnWidth(i, column.Width);
    }
}

void TKuDBGrid::ApplyTitleHeight() {
    if (!HasOption(TDBGridOption::dgTitles))
        return;
    // A negative title height follows the row height.
    header_->setFixedHeight(titleHeight_ < 0 ? verticalHeader()->defaultSectionSize()
                                             : titleHeight_);
}

void TKuDBGrid::UpdateRealEditing() {
    // RealEditing decides from the options, whether the selected column holds a check box, and
    // whether a drag is running; a read-only grid never gets edit triggers.
    const bool real =
        !readOnly_ && options_.RealEditing(IsCheckBoxColumn(SelectedIndex()), dragging_);
    setEditTriggers(real ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                         : QAbstractItemView::NoEditTriggers);
}
