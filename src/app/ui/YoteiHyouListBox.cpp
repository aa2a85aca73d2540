/*
 * An owner-drawn list that reads lines it does not own and paints each in the colour DueLineColour
 * picks for its text. Geometry is derived on demand: RowsPerColumn and ColumnWidth feed ItemRect
 * for painting and ItemAt for hit tests, and both add the current scroll bar value, so scrolling
 * needs only a repaint. UpdateScrollBars must run whenever the lines, column count or viewport
 * size change, because the scroll ranges depend on all three. A click is reported through
 * LineClicked only when press and release land on the same line.
 */
#include "app/ui/YoteiHyouListBox.h"

#include "app/DueList.h"
#include "shell/ui/ProgramFonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

TYoteiHyouListBox::TYoteiHyouListBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFont(PGothicFont(12));
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TYoteiHyouListBox::SetLines(const std::vector<TListLine>* lines) {
    lines_ = lines;
    LinesChanged();
}

int TYoteiHyouListBox::Count() const {
    return lines_ ? static_cast<int>(lines_->size()) : 0;
}

void TYoteiHyouListBox::LinesChanged() {
    // A selection past the new end is dropped, so ItemIndex never points beyond the lines.
    if (itemIndex_ >= Count())
        itemIndex_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

void TYoteiHyouListBox::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    UpdateScrollBars();
    viewport()->update();
}

int TYoteiHyouListBox::RowsPerColumn() const {
    // In several columns the rows come from the viewport height, at least one: a 40-pixel viewport
    // gives 3 rows of 13. In one column every line sits in the single column.
    return columns_ > 1 ? std::max(1, viewport()->height() / ItemHeight) : std::max(1, Count());
}

int TYoteiHyouListBox::ColumnWidth() const {
    return columns_ > 1 ? viewport()->width() / columns_ : viewport()->width();
}

void TYoteiHyouListBox::UpdateScrollBars() {
    if (columns_ > 1) {
        const int rows = RowsPerColumn();
        // Columns needed round up: 10 lines in 3 rows need 4 columns, and with 2 columns visible
        // the scroll range is 0 to 2.
        const int needed = (Count() + rows - 1) / rows;
        horizontalScrollBar()->setRange(0, std::max(0, needed - columns_));
        horizontalScrollBar()->setPageStep(columns_);
        verticalScrollBar()->setRange(0, 0);
    } else {
        const int visible = std::max(1, viewport()->height() / ItemHeight);
        // The range lets the last line reach the bottom: 20 lines with 5 visible give a range of 0
        // to 15.
        verticalScrollBar()->setRange(0, std::max(0, Count() - visible));
        verticalScrollBar()->setPageStep(visible);
        horizontalScrollBar()->setRange(0, 0);
    }
}

QRect TYoteiHyouListBox::ItemRect(int index) const {
    if (columns_ > 1) {
        const int rows = RowsPerColumn();
        const int column = index / rows - horizontalScrollBar()->value();
        return {column * ColumnWidth(), (index % rows) * ItemHeight, ColumnWidth(), ItemHeight};
    }
    // Lines scrolled above the top get negative y values; paintEvent skips them because they miss
    // the viewport.
    return {0, (index - verticalScrollBar()->value()) * ItemHeight, viewport()->width(),
            ItemHeight};
}

int TYoteiHyouListBox::ItemAt(const QPoint& pos) const {
    if (pos.x() < 0 || pos.y() < 0)
        return -1;
    int index;
    if (columns_ > 1) {
        const int rows = RowsPerColumn();
        const int row = pos.y() / ItemHeight;
        // A point in the strip below the last whole row hits nothing; a zero column width returns
        // here before it is used as a divisor.
        if (row >= rows || ColumnWidth() <= 0)
            return -1;
        index = (pos.x() / ColumnWidth() + horizontalScrollBar()->value()) * rows + row;
    } else {
        index = pos.y() / ItemHeight + verticalScrollBar()->value();
    }
    return index < Count() ? index : -1;
}

void TYoteiHyouListBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QColor window = palette().color(QPalette::Base);
    painter.fillRect(viewport()->rect(), window);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // With no lines set Count is 0, so the loop never reads through a null pointer.
    for (int i = 0; i < Count(); ++i) {
        const QRect r = ItemRect(i);
        if (!r.intersects(viewport()->rect()))
            continue;
        const std::string& text = (*lines_)[static_cast<std::size_t>(i)].Text;
        const TDueLineColour c = DueLineColour(text);
        painter.setPen(QColor(c.R, c.G, c.B));
        // Text is drawn from its baseline, the line's top plus the font ascent; the selected line
        // is painted like any other.
        painter.drawText(r.left(), r.top() + metrics.ascent(), QString::fromStdString(text));
    }
}

void TYoteiHyouListBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    pressedIndex_ = ItemAt(e->position().toPoint());
    if (pressedIndex_ < 0)
        return;
    // A press outside every line leaves the selection as it was.
    itemIndex_ = pressedIndex_;
    viewport()->update();
}

// A line is clicked when the button goes down and up on it. Reacting on the press would open
// the area chooser while the press still holds the pointer: coming from another window, the
// window manager's activation or the release itself would close it again.
void TYoteiHyouListBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const int pressed = pressedIndex_;
    // The press is cleared before checking, so each press can produce at most one click.
    pressedIndex_ = -1;
    if (pressed < 0 || ItemAt(e->position().toPoint()) != pressed)
        return;
    emit LineClicked(pressed);
}

void TYoteiHyouListBox::mouseMoveEvent(QMouseEvent* e) {
    const int index = ItemAt(e->position().toPoint());
    // With no hint callback, or off every line, the hint is empty and no tooltip shows.
    const QString hint = index >= 0 && hintOf_ ? hintOf_(index) : QString();
    if (hint == toolTip())
        return;
    // A new hint replaces the one on screen at once.
    setToolTip(hint);
    QToolTip::hideText();
    if (!hint.isEmpty())
        QToolTip::showText(e->globalPosition().toPoint(), hint, viewport());
}

void TYoteiHyouListBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // Rows per column and visible rows depend on the viewport height, so the scroll ranges are
    // recomputed on every resize.
    UpdateScrollBars();
}

void TYoteiHyouListBox::scrollContentsBy(int, int) {
    // The offsets are ignored: ItemRect reads the scroll values on each paint, so a full repaint
    // puts every line in place.
    viewport()->update();
}
