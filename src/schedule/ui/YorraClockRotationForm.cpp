/*
 * A fixed-size window that shows and edits a rotation list file. Its grid has a mark, a position
 * and an entry per row, and its buttons act on a TRotationEditor that holds the rows. Each command
 * first uses TakeSelection to pull any open cell edit, the selection and the top row into the
 * editor, then runs on the editor, then rebuilds the grid with FillGrid and RefreshMarks. The form
 * starts in view mode; いじる switches to edit mode. The file is written only on OK, which also asks
 * the shared TRotationList to reload. Cancelling edits asks first. The moon gate and price forms
 * differ only in configuration.
 */
#include "schedule/ui/YorraClockRotationForm.h"

#include "platform/ErrorMessage.h"
#include "shell/ui/WindowShape.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Captions and names are UTF-8 literals.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// Grid columns: the ● mark of the current rotation position, the 1-based row number, and the entry
// text.
constexpr int MarkColumn = 0, PositionColumn = 1, EntryColumn = 2;

} // namespace

TYorraClockRotationForm::TYorraClockRotationForm(TProgramServices& services,
                                                 TRotationFormConfig config,
                                                 TRotationList& rotation, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      s_(services), config_(std::move(config)), rotation_(rotation) {
    setObjectName(Q(config_.FormName));
    setWindowTitle(Q(config_.Caption));
    // The window is fixed at this size and the layout fits into it.
    setFixedSize(465, 290);

    grid_ = new QTableWidget(1, 3, this);
    grid_->setObjectName(Q(config_.GridName));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(16);
    grid_->verticalHeader()->setMinimumSectionSize(16);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The entries take the rest of the grid (226 wide in a roomy font), so that selecting one
    // never scrolls the mark and the positions out of sight.
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setMinimumSectionSize(8);
    // Mouse events on the viewport go to eventFilter for row dragging.
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // filling_ keeps the form's own setText calls out of the rows; only entry cells of
        // existing rows are copied, so a typed change reaches the editor at once.
        if (!filling_ && item->column() == EntryColumn && item->row() < int(editor_.Rows().size()))
            editor_.Rows()[static_cast<std::size_t>(item->row())] = item->text().toStdString();
    });

    editedOnButton_ = MakeButton("EditedOnBitBtn", "いじる(&E)");
    addButton_ = MakeButton("AddBitBtn", "ふやす(&F)");
    deleteButton_ = MakeButton("DeleteBitBtn", "へらす(&H)");
    allUpButton_ = MakeButton("AllUpBitBtn", "全体を上に(&U)");
    allDownButton_ = MakeButton("AllDownBitBtn", "全体を下に(&D)");
    upButton_ = MakeButton("UpBitBtn", "1つを上に(&U)");
    downButton_ = MakeButton("DownBitBtn", "1つを下に(&D)");
    initializationButton_ = MakeButton("InitializationBitBtn", "ぜんぶもどす(&S)");
    okButton_ = MakeButton("OkBitBtn", "これでいいよ(&O)");
    cancelButton_ = MakeButton("CancelBitBtn", "いまいじったコトわすれるよ(&C)");
    closeButton_ = MakeButton("CloseBitBtn", "見おわったよ(&C)");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(grid_, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton* b : {editedOnButton_, addButton_, deleteButton_, upButton_, downButton_,
                           allUpButton_, allDownButton_, initializationButton_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {okButton_, cancelButton_, closeButton_})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(editedOnButton_, &QPushButton::clicked, this,
            &TYorraClockRotationForm::EditedOnBitBtnClick);
    connect(addButton_, &QPushButton::clicked, this, [this] { Command(&TRotationEditor::Add); });
    connect(deleteButton_, &QPushButton::clicked, this,
            &TYorraClockRotationForm::DeleteBitBtnClick);
    connect(upButton_, &QPushButton::clicked, this, [this] { Command(&TRotationEditor::Up); });
    connect(downButton_, &QPushButton::clicked, this, [this] { Command(&TRotationEditor::Down); });
    connect(allUpButton_, &QPushButton::clicked, this,
            [this] { Command(&TRotationEditor::AllUp); });
    connect(allDownButton_, &QPushButton::clicked, this,
            [this] { Command(&TRotationEditor::AllDown); });
    connect(initializationButton_, &QPushButton::clicked, this,
            &TYorraClockRotationForm::InitializationBitBtnClick);
    connect(okButton_, &QPushButton::clicked, this, [this] { CloseWith(TCloseReason::Ok); });
    connect(cancelButton_, &QPushButton::clicked, this,
            [this] { CloseWith(TCloseReason::Cancel); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseWith(TCloseReason::Close); });

    // FormCreate: the main window's first look-up reads the file.
    rotation_.SetReloadNeeded();
    // Starts in view mode, with the buttons already set up before the first show.
    SetEditMode(false);
}

// Parented to the form, so freed with it; the layout places it.
QPushButton* TYorraClockRotationForm::MakeButton(const char* name, const char* caption) {
    auto* button = new QPushButton(Q(caption), this);
    button->setObjectName(Q(name));
    return button;
}

void TYorraClockRotationForm::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

void TYorraClockRotationForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TYorraClockRotationForm::FormShow() {
    // Every show made by the program starts in view mode and reads the file afresh.
    grid_->setFocus();
    SetEditMode(false);
    ShowRotationFile(config_.RotationFile);
    // Set after filling; the entry column stretches over the rest.
    grid_->setColumnWidth(MarkColumn, 16);
    grid_->setColumnWidth(PositionColumn, 32);
    ResetWindowShape(this);
}

void TYorraClockRotationForm::ShowRotationFile(const std::string& path) {
    try {
        // A file that cannot be read shows an empty list and the error; the editor still gets the
        // current rotation index for its mark.
        editor_.Load(ReadRotationFile(path, config_.Kind), rotation_.Index());
    } catch (const std::exception& e) {
        editor_.Load({}, rotation_.Index());
        ShowError(s_, this, e);
    }
    FillGrid();
    RefreshMarks(true);
}

void TYorraClockRotationForm::FillGrid() {
    // filling_ stops itemChanged from copying these texts back; setRowCount keeps the items of
    // rows that remain, so only new rows get new items.
    filling_ = true;
    const auto& rows = editor_.Rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < grid_->rowCount(); ++i) {
        for (int c = MarkColumn; c <= EntryColumn; ++c) {
            if (!grid_->item(i, c))
                grid_->setItem(i, c, new QTableWidgetItem);
            QTableWidgetItem* item = grid_->item(i, c);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Entry cells are editable only in edit mode; mark and position cells never are, and
            // they take the button colour.
            if (c == EntryColumn && editMode_)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (c != EntryColumn)
                item->setBackground(palette().color(QPalette::Button));
        }
        grid_->item(i, EntryColumn)
            ->setText(QString::fromStdString(rows[static_cast<std::size_t>(i)]));
    }
    filling_ = false;
}

void TYorraClockRotationForm::RefreshMarks(bool selectCurrent) {
    filling_ = true;
    // When r matches no row, no mark is shown.
    const int r = editor_.MarkRow(rotation_.Index());
    for (int i = 0; i < grid_->rowCount(); ++i) {
        grid_->item(i, PositionColumn)->setText(QString::number(i + 1));
        grid_->item(i, MarkColumn)->setText(i == r ? Q("●") : QString());
    }
    filling_ = false;
    // Only a load moves the selection to the marked row; commands keep the editor's own selection.
    if (selectCurrent)
        editor_.Select(r);
    grid_->setCurrentCell(editor_.Selected(), EntryColumn);
}

void TYorraClockRotationForm::SetEditMode(bool on) {
    editMode_ = on;
    editedOnButton_->setEnabled(!on);
    for (QPushButton* b : {addButton_, deleteButton_, upButton_, downButton_, allUpButton_,
                           allDownButton_, initializationButton_})
        b->setEnabled(on);
    okButton_->setVisible(on);
    cancelButton_->setVisible(on);
    closeButton_->setVisible(!on);
    // In view mode the grid's background takes the button colour to show that it is read-only.
    QPalette p = grid_->palette();
    p.setColor(QPalette::Base,
               on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    grid_->setPalette(p);
    grid_->setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                              : QAbstractItemView::NoEditTriggers);
    filling_ = true;
    // Existing cells get their editable flag here, because a mode switch does not rerun FillGrid.
    for (int i = 0; i < grid_->rowCount(); ++i)
        if (QTableWidgetItem* item = grid_->item(i, EntryColumn))
            item->setFlags(on ? item->flags() | Qt::ItemIsEditable
                              : item->flags() & ~Qt::ItemIsEditable);
    filling_ = false;
}

void TYorraClockRotationForm::TakeSelection() {
    // An open cell editor hands its text over first.
    if (QWidget* editor = grid_->viewport()->focusWidget(); editor && editor != grid_->viewport())
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
    // With no current cell, the editor's selection stays as it was.
    if (grid_->currentRow() >= 0)
        editor_.Select(grid_->currentRow());
    // rowAt(0) is the first visible row, or -1 for an empty grid.
    editor_.SetTopRow(grid_->rowAt(0));
}

void TYorraClockRotationForm::Command(void (TRotationEditor::*command)()) {
    // The click sound plays before the command runs.
    PlaySound(s_.Ini.ClickWavFileName());
    TakeSelection();
    (editor_.*command)();
    // Rows may have been added, removed or reordered, so the grid is rebuilt in full and the mark
    // recomputed without moving the selection.
    FillGrid();
    RefreshMarks(false);
    grid_->setFocus();
}

void TYorraClockRotationForm::DeleteBitBtnClick() {
    TakeSelection();
    // The last remaining row is never deleted; clicking then plays no sound and changes nothing.
    if (editor_.Rows().size() > 1) {
        PlaySound(s_.Ini.ClickWavFileName());
        editor_.Delete();
        FillGrid();
        RefreshMarks(false);
        // Scrolls back to the top row kept in the editor; with ScrollPerItem the scroll bar counts
        // in rows.
        grid_->verticalScrollBar()->setValue(editor_.TopRow());
    }
    grid_->setFocus();
}

void TYorraClockRotationForm::GridRowMoved(int from, int to) {
    // The moved row ends up selected at its new place.
    editor_.MoveRow(from, to);
    editor_.Select(to);
    FillGrid();
    RefreshMarks(false);
}

void TYorraClockRotationForm::EditedOnBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    SetEditMode(true);
    grid_->setFocus();
}

void TYorraClockRotationForm::InitializationBitBtnClick() {
    PlaySound(s_.Ini.OpenWindowWavFileName());
    // Two Yes answers are needed, and each No plays the cancel sound and leaves the list
    // unchanged; the reset only reloads the grid from ResetSource and keeps edit mode, so the file
    // changes only on OK.
    if (s_.Messages.Show(this, Q(config_.ResetQuestion), TMsgType::Information,
                         TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         Q("本当に設定を全部戻していい？\r\n"
                           "確認しないで戻すとしぃ～らないぞぉ～しらないぞぉ～♪"),
                         TMsgType::Information, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.ClickWavFileName());
    ShowRotationFile(config_.ResetSource);
    grid_->setFocus();
}

void TYorraClockRotationForm::CloseWith(TCloseReason reason) {
    // The reason reaches FormClose through closeReason_, since close() only sends a close event.
    closeReason_ = reason;
    close();
}

void TYorraClockRotationForm::closeEvent(QCloseEvent* event) {
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool TYorraClockRotationForm::FormClose() {
    const TCloseReason reason = closeReason_;
    // Reset at once, so the next close, whether by the close box or after a refused close, counts
    // as CloseBox unless a button sets another reason.
    closeReason_ = TCloseReason::CloseBox;
    switch (reason) {
    case TCloseReason::Ok:
        // Takes any open cell edit and the selection first, so they are part of what is written.
        TakeSelection();
        try {
            WriteRotationFile(config_.RotationFile, config_.Kind, editor_.Rows());
        } catch (const std::exception& e) {
            // The edit stays in the window; nothing was confirmed.
            ShowError(s_, this, e);
            grid_->setFocus();
            // Ignoring the close keeps the window open and still in edit mode.
            return false;
        }
        // The shared list is told to reload only after a successful write.
        rotation_.SetReloadNeeded();
        PlaySound(s_.Ini.OkWavFileName());
        break;
    case TCloseReason::Close:
        PlaySound(s_.Ini.OkWavFileName());
        break;
    case TCloseReason::Cancel:
    case TCloseReason::CloseBox:
        // Leaving edit mode without saving must be confirmed; in view mode nothing can be lost.
        if (editMode_) {
            PlaySound(s_.Ini.OpenWindowWavFileName());
            if (s_.Messages.Show(this, Q("今いじった分を全部やめちゃうけど、いいかなぁ？"),
                                 TMsgType::Information, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
                PlaySound(s_.Ini.CancelWavFileName());
                grid_->setFocus();
                return false;
            }
            PlaySound(s_.Ini.CancelWavFileName());
        } else {
            PlaySound(s_.Ini.OkWavFileName());
        }
        break;
    }
    ZoomOutWindow(this);
    return true;
}

bool TYorraClockRotationForm::eventFilter(QObject* watched, QEvent* event) {
    // Rows are dragged by their mark or position cell while editing.
    if (watched == grid_->viewport() && editMode_) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
            // A press on an entry cell, or below the last row, starts no drag.
            dragFrom_ = index.isValid() && index.column() != EntryColumn ? index.row() : -1;
        } else if (event->type() == QEvent::MouseButtonRelease && dragFrom_ >= 0) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // rowAt gives -1 below the last row, so a drop there, or on the starting row, moves
            // nothing.
            const int to = grid_->rowAt(mouse->position().toPoint().y());
            const int from = dragFrom_;
            dragFrom_ = -1;
            if (to >= 0 && to != from)
                GridRowMoved(from, to); // MoonGateStringGridRowMoved / PriceStringGridRowMoved
        }
    }
    // The events are passed on, so the grid still selects and edits as usual.
    return QWidget::eventFilter(watched, event);
}

// The same form for the moon gate list, with its own names, caption, files and reset question.
TYorraClockMoonGateForm::TYorraClockMoonGateForm(TProgramServices& services,
                                                 TRotationList& rotation, QWidget* parent)
    : TYorraClockRotationForm(services,
                              {"YorraClockMoonGateForm", "ムーンゲートの行き先",
                               "MoonGateStringGrid", services.Paths.GetMoonGateFileName(),
                               services.Paths.GetMoonGateBackupFileName(), MoonGateRotation,
                               "むーんげーとの設定を全部戻すけどいいかなぁ？"},
                              rotation, parent) {}

// The same form for the price list, with its own names, caption, files and reset question.
TYorraClockPriceForm::TYorraClockPriceForm(TProgramServices& services, TRotationList& rotation,
                                           QWidget* parent)
    : TYorraClockRotationForm(services,
                              {"YorraClockPriceForm", "プライスどこ～？", "PriceStringGrid",
                               services.Paths.GetPriceFileName(),
                               services.Paths.GetPriceBackupFileName(), PriceRotation,
                               "ぷらいすの場所の設定を全部戻すけどいいかなぁ？"},
                              rotation, parent) {}
