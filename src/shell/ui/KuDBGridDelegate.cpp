/*
 * Paints and edits the cells of TKuDBGrid. paint wraps PaintCell in a painter save and restore,
 * and turns any std::exception into an error report through the grid. PaintCell takes the cell's
 * look and colours from the grid, draws either the text or a check box, and raises the grid's draw
 * event in between. Plain columns get the default editor; columns with a pick list get an editable
 * combo box. Both editors tell the grid as soon as the user types, so the row goes into editing,
 * and the combo commits a choice from its list at once.
 */
#include "shell/ui/KuDBGridDelegate.h"

#include "shell/ui/KuDBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <exception>

namespace {

// Side of the drawn check box in pixels; its height shrinks to the row height on lower rows.
constexpr int CheckBoxWidth = 14;

// Builds an opaque colour from the three channels of a look's fill.
QColor ToQColor(const TKuColor& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

TKuDBGridDelegate::TKuDBGridDelegate(TKuDBGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void TKuDBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // Saving and restoring keeps pen and font changes made by PaintCell or a draw handler out of
    // the next cell, even when an exception stops the painting.
    painter->save();
    try {
        PaintCell(*painter, option, index);
    } catch (const std::exception& e) {
        // The report is the fixed message followed by the exception's own text.
        grid_.ReportError(QString::fromUtf8("DrawCellメソッドでエラーが発生しました\r\n") +
                          QString::fromStdString(e.what()));
    }
    painter->restore();
}

void TKuDBGridDelegate::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QRect rect = option.rect;
    const TKuCellLook look = grid_.CellLook(index.row(), index.column());
    const QPalette& colors = option.palette;
    // Colours are layered: first the column colour, then the highlight for a cell with the
    // selected look, then an explicit fill, which wins over both; the text keeps the
    // highlighted-text colour.
    QColor background = grid_.ColumnColor(index.column());
    QColor text = colors.color(QPalette::Text);
    if (look.SelectedLook) {
        background = colors.color(QPalette::Highlight);
        text = colors.color(QPalette::HighlightedText);
    }
    if (look.Fill)
        background = ToQColor(*look.Fill);
    painter.fillRect(rect, background);

    const bool checkBox = grid_.IsCheckBoxColumn(index.column());
    if (!checkBox) {
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter.setPen(text);
        painter.setFont(option.font);
        // Two pixels of padding on each side.
        painter.drawText(rect.adjusted(2, 0, -2, 0), alignment | Qt::TextSingleLine,
                         index.data(Qt::DisplayRole).toString());
    }
    // Handlers draw after the text but before the check box, so a check-box cell is refilled and
    // the box drawn over whatever the handler painted.
    grid_.RaiseDrawColumnCell(&painter, rect, index.column(), look.SelectedLook);
    if (checkBox) {
        painter.fillRect(rect, background);
        PaintCheckBox(painter, rect, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    }
}

void TKuDBGridDelegate::PaintCheckBox(QPainter& painter, const QRect& rect, bool checked) const {
    QStyleOptionButton box;
    const int side = std::min(CheckBoxWidth, rect.height());
    // Centred in the cell; for example, a 40×10 rect gives side 10, a left offset of (40-14)/2 =
    // 13 and a top offset of 0.
    box.rect = QRect(rect.left() + (rect.width() - CheckBoxWidth) / 2,
                     rect.top() + (rect.height() - side) / 2, CheckBoxWidth, side);
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    box.palette = grid_.palette();
    QWidget* widget = &grid_;
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, widget);
}

QWidget* TKuDBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // at() throws if the model's column lies past the grid's columns.
    const TKuColumn& column = grid_.Columns().at(static_cast<std::size_t>(index.column()));
    TKuDBGrid* grid = &grid_;
    if (column.PickList.isEmpty()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            connect(line, &QLineEdit::textEdited, grid, [grid] { grid->EditorTextEdited(); });
        return editor;
    }
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("KuDBGridPickList"));
    combo->setEditable(true);
    // Typed text stays in the edit without being added to the list; setModelData reads
    // currentText.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(column.PickList);
    connect(combo->lineEdit(), &QLineEdit::textEdited, grid, [grid] { grid->EditorTextEdited(); });
    // A choice from the list reaches the field at once, as typing does when the editor closes.
    auto* self = const_cast<TKuDBGridDelegate*>(this);
    // createEditor is const while commitData is a signal, hence the cast; the connection ends with
    // the delegate.
    connect(combo, &QComboBox::activated, self, [self, grid, combo] {
        grid->EditorTextEdited();
        emit self->commitData(combo);
    });
    return combo;
}

void TKuDBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The list opens on the cell's value, so Enter in it keeps that value.
        const QString text = index.data(Qt::EditRole).toString();
        // findText gives -1 for a value not in the list, which clears the choice; setEditText then
        // puts the value back.
        combo->setCurrentIndex(combo->findText(text));
        combo->setEditText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TKuDBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Typed or chosen, the text goes in unchecked against the list.
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void TKuDBGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // The widest of the list's texts (at least two digits) beside the arrow.
    const QFontMetrics metrics(combo->font());
    int text = metrics.horizontalAdvance(QStringLiteral("00"));
    for (int i = 0; i < combo->count(); ++i)
        text = std::max(text, metrics.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox box;
    box.initFrom(combo);
    box.editable = true;
    const QSize needed = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &box,
                                                          QSize(text + 4, metrics.height()), combo);
    QRect rect = option.rect;
    // Never narrower than the cell, and widened only as far as the viewport's width.
    rect.setWidth(std::max(rect.width(), std::min(needed.width(), grid_.viewport()->width())));
    editor->setGeometry(rect);
}
