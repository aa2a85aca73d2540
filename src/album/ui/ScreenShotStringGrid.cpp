/*
 * Shows the sorted screenshot list in a table with 1-based rows. TScreenShotGridModel holds the
 * entries, their dates preformatted, and one marked row shown with a dot. TScreenShotStringGrid is
 * a fixed-row, single-selection view over it. It turns Enter, side-arrow releases and left clicks
 * on cells into signals. An empty list still shows one blank row.
 */
#include "album/ui/ScreenShotStringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

void TScreenShotGridModel::SetEntries(std::vector<TScreenShotEntry> entries) {
    // The reset makes attached views drop every index and selection from the old list.
    beginResetModel();
    entries_ = std::move(entries);
    dates_.clear();
    // The dates are formatted once here, so data() does no formatting while painting.
    dates_.reserve(entries_.size());
    for (const TScreenShotEntry& e : entries_)
        dates_.push_back(QString::fromStdString(FormatScreenShotDateTime(e.DateTime)));
    // A mark from the old list would point at an unrelated row, so it is cleared to 0, which
    // matches no row.
    markRow_ = 0;
    endResetModel();
}

void TScreenShotGridModel::SetMarkRow(int row) {
    const int old = markRow_;
    markRow_ = row;
    // Only the old and the new marked rows are repainted; rows out of range, such as 0, are
    // skipped.
    if (old >= 1 && old <= rowCount())
        emit dataChanged(index(old - 1, 0), index(old - 1, 0));
    if (row >= 1 && row <= rowCount())
        emit dataChanged(index(row - 1, 0), index(row - 1, 0));
}

QString TScreenShotGridModel::CellText(int row, int column) const {
    // With no entries, rowCount is 1, but row 1 still gives empty text here.
    if (row < 1 || row > EntryCount())
        return {};
    switch (column) {
    case 0:
        return row == markRow_ ? QStringLiteral("●") : QString();
    case 1:
        return dates_[row - 1];
    case 2:
        return QString::fromStdString(entries_[row - 1].FileName);
    default:
        return {};
    }
}

int TScreenShotGridModel::rowCount(const QModelIndex& parent) const {
    // The minimum of one keeps a blank row when the list is empty.
    return parent.isValid() ? 0 : std::max(EntryCount(), 1);
}

int TScreenShotGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant TScreenShotGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Qt rows start at 0, CellText rows at 1.
    return CellText(index.row() + 1, index.column());
}

QVariant TScreenShotGridModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case 1:
        return QStringLiteral("日時");
    case 2:
        return QStringLiteral("ファイル名");
    default:
        return QString();
    }
}

TScreenShotStringGrid::TScreenShotStringGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    // Scrolling by items makes the scroll bar's value a row index, which TopRow and SetTopRow rely
    // on.
    setVerticalScrollMode(ScrollPerItem);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(16);
    verticalHeader()->setDefaultSectionSize(16);
    // Rows are fixed at 16 pixels high and cannot be resized.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(16);
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(255, 255, 224));
    setPalette(p);
}

int TScreenShotStringGrid::SelectedRow() const {
    const QModelIndex current = currentIndex();
    // Without a current index, row 1 is reported.
    return current.isValid() ? current.row() + 1 : 1;
}

void TScreenShotStringGrid::SelectRow(int row) {
    // The bound is the model's rowCount, so the blank row of an empty list can be selected.
    if (!model() || row < 1 || row > model()->rowCount())
        return;
    const QModelIndex index = model()->index(row - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

int TScreenShotStringGrid::TopRow() const {
    // With per-item scrolling, a value of 0 is row 1 at the top.
    return verticalScrollBar()->value() + 1;
}

void TScreenShotStringGrid::SetTopRow(int row) {
    updateGeometries(); // the scroll range follows a new list only at the next layout
    verticalScrollBar()->setValue(row - 1);
}

void TScreenShotStringGrid::keyPressEvent(QKeyEvent* event) {
    // Enter is consumed here and never reaches QTableView's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit EnterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TScreenShotStringGrid::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    // The base handler runs first; auto-repeat releases are ignored, so a held arrow key signals
    // once, when it is let go.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
        emit SideArrowReleased();
}

void TScreenShotStringGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    // The base press has already moved the selection; a click below the last row hits no index and
    // signals nothing.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit LeftButtonPressed();
}
