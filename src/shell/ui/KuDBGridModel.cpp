/*
 * Presents the grid's data source as a Qt table model, with rows from the table and columns from
 * the grid's column list. A cell's value comes from the field's edit buffer on the row being
 * edited or inserted, and from the stored record otherwise; KuFieldValueText turns it into text.
 * setData writes text into the data source, but only for the cursor row. Refresh and RefreshRow
 * tell the view about table changes, and rows_ holds the row count the view last saw, so a changed
 * count forces a full reset.
 */
#include "shell/ui/KuDBGridModel.h"

#include "shell/ui/DataSource.h"
#include "shell/ui/KuDBGrid.h"
#include "storage/FileError.h"

#include <exception>

// Each alternative is tried in turn, and anything else (null) gives an empty string. Doubles keep
// 15 significant digits, so 0.1 shows as "0.1" and not as its binary expansion.
QString KuFieldValueText(const TFieldValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value))
        return QString::number(*i);
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* s = std::get_if<std::string>(&value))
        return QString::fromStdString(*s);
    if (const auto* d = std::get_if<double>(&value))
        return QString::number(*d, 'g', 15);
    return {};
}

TKuDBGridModel::TKuDBGridModel(TKuDBGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int TKuDBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TKuDBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.Columns().size());
}

TFieldValue TKuDBGridModel::CellValue(int row, int column) const {
    TField* field = grid_.ColumnField(column);
    if (!field)
        return {};
    const TClientDataSet& table = *grid_.DataSource()->DataSet();
    // RecNo is one-based, so the edited row is RecNo() - 1. An inserted record is shown after the
    // last stored row, at index RecordCount(); with 5 records, row 5 reads field->Value() while
    // inserting.
    const bool editedRow = (table.State() == TDataSetState::Edit && row == table.RecNo() - 1) ||
                           (table.State() == TDataSetState::Insert && row == table.RecordCount());
    if (editedRow)
        return field->Value();
    // Rows past the stored records, such as the grid's blank row, read as null and show empty.
    if (row < 0 || row >= table.RecordCount())
        return {};
    return table.ViewValue(row, field->Index());
}

QVariant TKuDBGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // A check box column shows no text, only its CheckStateRole state.
        if (grid_.IsCheckBoxColumn(index.column()))
            return QString();
        return KuFieldValueText(CellValue(index.row(), index.column()));
    case Qt::EditRole:
        return KuFieldValueText(CellValue(index.row(), index.column()));
    case Qt::CheckStateRole:
        if (!grid_.IsCheckBoxColumn(index.column()))
            return {};
        {
            const TFieldValue value = CellValue(index.row(), index.column());
            const auto* b = std::get_if<bool>(&value);
            // Anything but a stored true, null included, shows unchecked.
            return b && *b ? Qt::Checked : Qt::Unchecked;
        }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            grid_.Columns()[static_cast<std::size_t>(index.column())].Alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool TKuDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TField* field = grid_.ColumnField(index.column());
    if (role != Qt::EditRole || !field || !grid_.IsCellEditable(index.column()))
        return false;
    // A field is the current record's: an editor left behind on another row writes nothing.
    if (index.row() != grid_.CursorRow())
        return false;
    const QString text = value.toString();
    // Comparing with the cell's current text means committing an unchanged editor returns false
    // without calling SetFieldValue.
    if (text == data(index, Qt::EditRole).toString())
        return false; // leaving an editor unchanged does not start an edit
    try {
        grid_.DataSource()->SetFieldValue(*field, text.toStdString());
    } catch (const std::exception& e) {
        grid_.ReportError(QString::fromStdString(UserErrorText(e, {})));
        return false;
    }
    return true;
}

QVariant TKuDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // The vertical header shows the row's indicator mark, not a row number.
    if (orientation == Qt::Vertical)
        return IndicatorText(section);
    if (section < 0 || section >= columnCount())
        return {};
    return grid_.Columns()[static_cast<std::size_t>(section)].Title.Caption;
}

QString TKuDBGridModel::IndicatorText(int row) const {
    const TDataSource* source = grid_.DataSource();
    if (!source || !source->Active())
        return {};
    const TClientDataSet& table = *source->DataSet();
    switch (table.State()) {
    case TDataSetState::Insert:
        return row == table.RecordCount() ? QStringLiteral("*") : QString();
    case TDataSetState::Edit:
        return row == table.RecNo() - 1 ? QStringLiteral("I") : QString();
    default:
        return row == table.RecNo() - 1 ? QString::fromUtf8("▶") : QString();
    }
}

Qt::ItemFlags TKuDBGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check box columns never get ItemIsEditable, even where the cell is editable, so the view
    // opens no text editor on them.
    if (grid_.IsCellEditable(index.column()) && !grid_.IsCheckBoxColumn(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

int TKuDBGridModel::CountRows() const {
    const TDataSource* source = grid_.DataSource();
    if (!source || !source->Active())
        return 0;
    const TClientDataSet& table = *source->DataSet();
    // The bool adds 0 or 1. With 5 records and an insert under way there are 6 rows; an insert
    // plus a blank row still gives 6.
    return table.RecordCount() + (table.State() == TDataSetState::Insert || grid_.HasBlankRow());
}

void TKuDBGridModel::Reset() {
    beginResetModel();
    rows_ = CountRows();
    endResetModel();
}

// A changed row count resets the whole model. Otherwise the values are sent again around the open
// editor's cell, and nothing is sent while there are no rows or columns.
void TKuDBGridModel::Refresh() {
    if (CountRows() != rows_)
        Reset();
    else if (rows_ > 0 && columnCount() > 0) {
        EmitDataChangedExcept(grid_.EditorIndex());
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }
}

// Covers the grid with up to four rectangles around the skipped cell: rows above, rows below, and
// its own row left and right of it. With 10 rows, 4 columns and a skip at (3,2), these are rows
// 0–2, rows 4–9, (3,0)–(3,1) and (3,3)–(3,3).
void TKuDBGridModel::EmitDataChangedExcept(const QModelIndex& skip) {
    // The view would put the field's value back into an open editor and lose what was typed.
    const int lastRow = rows_ - 1, lastColumn = columnCount() - 1;
    if (!skip.isValid()) {
        emit dataChanged(index(0, 0), index(lastRow, lastColumn));
        return;
    }
    const int r = skip.row(), c = skip.column();
    if (r > 0)
        emit dataChanged(index(0, 0), index(r - 1, lastColumn));
    if (r < lastRow)
        emit dataChanged(index(r + 1, 0), index(lastRow, lastColumn));
    if (c > 0)
        emit dataChanged(index(r, 0), index(r, c - 1));
    if (c < lastColumn)
        emit dataChanged(index(r, c + 1), index(r, lastColumn));
}

void TKuDBGridModel::RefreshRow(int row) {
    // Rows outside the count the view knows are ignored.
    if (row >= 0 && row < rows_ && columnCount() > 0) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, row, row);
    }
}
