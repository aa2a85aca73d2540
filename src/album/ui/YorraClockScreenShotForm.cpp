/*
 * Runs the screenshot album window, with a grid of screenshot files above an image view and a
 * status bar that gives the date and name of the picture shown. RefreshList reads the folder into
 * the grid model, and ShowRow loads one row's file into the view. ShowRow also sets currentFile_
 * and currentRow_, which the stepping, desktop-copy, recycle-bin and cut-out handlers then act on.
 * Toolbar buttons, grid signals and the view's zoom, mouse-tool and rectangle callbacks all lead
 * into these handlers, and the view's popup menu works by clicking the matching buttons. Cut-outs
 * go through a dialog that is created on first use, held in a QPointer and freed when the window
 * closes.
 */
#include "album/ui/YorraClockScreenShotForm.h"

#include "album/DesktopNames.h"
#include "album/ScreenShotList.h"
#include "album/ZoomSteps.h"
#include "album/ui/ScreenShotStringGrid.h"
#include "album/ui/YorraClockScreenShotRectDlg.h"
#include "maps/MDJpeg.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "shell/ui/WindowShape.h"
#include "storage/AtomicFile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// CreatePopupMenu must run after CreateControls, because each menu item is bound to a button and
// the menu is handed to view_, and both are made there.
TYorraClockScreenShotForm::TYorraClockScreenShotForm(TProgramServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(services) {
    setObjectName(QStringLiteral("YorraClockScreenShotForm"));
    setWindowTitle(QStringLiteral("おもいであるばむ"));
    resize(492, 473);
    setMinimumSize(300, 300);
    CreateControls();
    CreatePopupMenu();
    lastWindowState_ = windowState();
}

TYorraClockScreenShotForm::~TYorraClockScreenShotForm() = default;

TYorraClockScreenShotRectDlg* TYorraClockScreenShotForm::RectDlg() const {
    return rectDlg_;
}

// The bar must really be a QToolBar, because it is cast to one without a check before the button
// is added.
QToolButton* TYorraClockScreenShotForm::AddToolButton(QWidget* bar, const char* name,
                                                      const QString& caption, const QString& hint,
                                                      bool checkable) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QToolBar*>(bar)->addWidget(button);
    return button;
}

void TYorraClockScreenShotForm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar1 = new QToolBar(this);
    bar1->setObjectName(QStringLiteral("ToolBar1"));
    zentaiButton_ = AddToolButton(bar1, "ZentaiToolButton", QStringLiteral("全体"),
                                  QStringLiteral("ぜんぶ見えるようにちっちゃくする"), true);
    jissunButton_ = AddToolButton(bar1, "JissunToolButton", QStringLiteral("実寸"),
                                  QStringLiteral("ほんとうの大きさ"), true);
    zoomInButton_ = AddToolButton(bar1, "ZoomInToolButton", QStringLiteral("大きく"),
                                  QStringLiteral("おっきくする"), false);
    zoomOutButton_ = AddToolButton(bar1, "ZoomOutToolButton", QStringLiteral("小さく"),
                                   QStringLiteral("ちっちゃくする"), false);
    closeButton_ = AddToolButton(bar1, "CloseToolButton", QStringLiteral("おわったよ"),
                                 QStringLiteral("この窓を閉めます"), false);
    layout->addWidget(bar1);

    auto* bar2 = new QToolBar(this);
    bar2->setObjectName(QStringLiteral("ToolBar2"));
    priorButton_ = AddToolButton(bar2, "PriorToolButton", QStringLiteral("古い"),
                                 QStringLiteral("いっこ古い写真をみる"), false);
    nextButton_ = AddToolButton(bar2, "NextToolButton", QStringLiteral("新しい"),
                                QStringLiteral("いっこ新しい写真をみる"), false);
    desktopCopyButton_ =
        AddToolButton(bar2, "FileDesktopCopyToolButton", QStringLiteral("机の上にｺﾋﾟｰ"),
                      QStringLiteral("机の上にコピーを置く"), false);
    rectCopyButton_ = AddToolButton(bar2, "RectCopyToolButton", QStringLiteral("ちょっきんｺﾋﾟｰ"),
                                    QString(), true);
    gomibakoButton_ = AddToolButton(bar2, "GomibakoToolButton", QStringLiteral("ごみ箱ぽぃ"),
                                    QStringLiteral("ごみ箱に写真を捨てちゃう"), false);
    layout->addWidget(bar2);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    model_ = new TScreenShotGridModel(this);
    grid_ = new TScreenShotStringGrid(splitter_);
    grid_->setObjectName(QStringLiteral("ScreenShotStringGrid"));
    grid_->setModel(model_);
    grid_->setMinimumHeight(80);
    // Widths for the mark, date and file-name columns, in that order.
    grid_->horizontalHeader()->resizeSection(0, 16);
    grid_->horizontalHeader()->resizeSection(1, 160);
    grid_->horizontalHeader()->resizeSection(2, 200);
    view_ = new TMDImageViewScrollBox(splitter_);
    view_->setObjectName(QStringLiteral("MDImageViewScrollBox1"));
    view_->SetMessageBox(&s_.Messages);
    splitter_->addWidget(grid_);
    splitter_->addWidget(view_);
    // Only the image view takes extra height when the window grows; the grid keeps the size the
    // splitter gave it.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({97, 300});
    layout->addWidget(splitter_, 1);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("SSStatusBar"));
    statusBar_->setSizeGripEnabled(true);
    statusDate_ = new QLabel(statusBar_);
    statusDate_->setObjectName(QStringLiteral("SSStatusPanel0"));
    statusDate_->setFixedWidth(200);
    statusName_ = new QLabel(statusBar_);
    statusName_->setObjectName(QStringLiteral("SSStatusPanel1"));
    statusName_->setMinimumWidth(200);
    statusBar_->addWidget(statusDate_);
    statusBar_->addWidget(statusName_, 1);
    layout->addWidget(statusBar_);

    view_->OnImageZoomChenge = [this](TMDImageViewScrollBox*, int zoom, TImageZoomMode mode) {
        MDImageViewScrollBox1ImageZoomChenge(zoom, mode);
    };
    view_->OnImageMouseToolChenge = [this](TMDImageViewScrollBox*, TImageMouseTool tool) {
        MDImageViewScrollBox1ImageMouseToolChenge(tool);
    };
    view_->OnImageRect = [this](TMDImageViewScrollBox*, TImageMouseTool, int, int, int, int,
                                const TMDBitmap& bitmap) {
        MDImageViewScrollBox1ImageRect(bitmap);
    };
    view_->SetImageMouseTool(mtmMouseMove);
    view_->SetImageZoomMode(izmWholeDisp);

    connect(zentaiButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::ZentaiToolButtonClick);
    connect(jissunButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::JissunToolButtonClick);
    connect(zoomInButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::ZoomInToolButtonClick);
    connect(zoomOutButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::ZoomOutToolButtonClick);
    connect(closeButton_, &QToolButton::clicked, this, &QWidget::close);
    connect(priorButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::PriorToolButtonClick);
    connect(nextButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::NextToolButtonClick);
    connect(desktopCopyButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::FileDesktopCopyToolButtonClick);
    connect(rectCopyButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::RectCopyToolButtonClick);
    connect(gomibakoButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotForm::GomibakoToolButtonClick);
    // Enter and a left click show the selected row and keep the current mouse tool. Releasing a
    // side arrow also resets the tool to moving, so stepping through the list with the keys leaves
    // any rectangle mode.
    connect(grid_, &TScreenShotStringGrid::EnterPressed, this,
            [this] { ScreenShotStringGridChoose(false); });
    connect(grid_, &TScreenShotStringGrid::LeftButtonPressed, this,
            [this] { ScreenShotStringGridChoose(false); });
    connect(grid_, &TScreenShotStringGrid::SideArrowReleased, this,
            [this] { ScreenShotStringGridChoose(true); });
}

void TYorraClockScreenShotForm::CreatePopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("MapPopupMenu"));
    // Each menu item triggers its button's click(), so the menu runs the same handler as the
    // button, and a checkable button toggles its own check state. The button is kept in the
    // action's data so that MapPopupMenuPopup can find it again.
    const auto item = [this](const QString& caption, const char* name, QToolButton* button) {
        QAction* action = popupMenu_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(button->isCheckable());
        connect(action, &QAction::triggered, button, &QToolButton::click);
        action->setData(QVariant::fromValue(static_cast<QObject*>(button)));
    };
    item(QStringLiteral("全体"), "ZentaiMenuItem", zentaiButton_);
    item(QStringLiteral("実寸"), "JissunMenuItem", jissunButton_);
    item(QStringLiteral("大きく"), "ZoomInMenuItem", zoomInButton_);
    item(QStringLiteral("小さく"), "ZoomOutMenuItem", zoomOutButton_);
    popupMenu_->addSeparator();
    item(QStringLiteral("新しい"), "NextMenuItem", nextButton_);
    item(QStringLiteral("古い"), "PriorMenuItem", priorButton_);
    popupMenu_->addSeparator();
    item(QStringLiteral("机の上にコピー"), "FileDesktopCopyMenuItem", desktopCopyButton_);
    item(QStringLiteral("ちょっきんコピー"), "RectCopyMenuItem", rectCopyButton_);
    connect(popupMenu_, &QMenu::aboutToShow, this, &TYorraClockScreenShotForm::MapPopupMenuPopup);
    view_->SetPopupMenu(popupMenu_);
}

// Runs just before the menu opens and copies each button's visibility, enabled state and check
// state onto its action. Separators carry no button, so the cast yields null and they are skipped.
void TYorraClockScreenShotForm::MapPopupMenuPopup() {
    for (QAction* action : popupMenu_->actions()) {
        auto* button = qobject_cast<QToolButton*>(action->data().value<QObject*>());
        if (!button)
            continue;
        action->setVisible(!button->isHidden());
        action->setEnabled(button->isEnabled());
        action->setChecked(button->isChecked());
    }
}

void TYorraClockScreenShotForm::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

// Clears only the minimised bit from the remembered state, so a window that was maximised before
// minimising comes back maximised.
void TYorraClockScreenShotForm::RestoreFromMinimized() {
    if (isMinimized())
        setWindowState(lastWindowState_ & ~Qt::WindowMinimized);
}

// Each real show rereads the folder and starts at row 1, the newest picture, with row 1 at the
// top. The FormVisible flag is set only here and cleared only in closeEvent.
void TYorraClockScreenShotForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) // the window system mapping it again, not a showing
        return;
    currentFile_.clear();
    RefreshList(1, 1);
    view_->SetImageMouseTool(mtmMouseMove);
    s_.FormVisible.ScreenShot = true;
    ResetWindowShape(this);
}

// The program's end sets silentClose_ first, so shutting down plays no sound and shows no
// animation. The cut-out dialog is scheduled for deletion here. Its QPointer then turns null, and
// ConfirmCutOut checks for that after exec returns.
void TYorraClockScreenShotForm::closeEvent(QCloseEvent* event) {
    if (!silentClose_) {
        PlaySound(s_.Ini.OkWavFileName());
        ZoomOutWindow(this);
    }
    view_->ClearImage();
    if (rectDlg_)
        rectDlg_->deleteLater();
    rectDlg_ = nullptr;
    s_.FormVisible.ScreenShot = false;
    event->accept();
}

// The state is recorded only while the window is not minimised, so lastWindowState_ always holds a
// state that RestoreFromMinimized can return to.
void TYorraClockScreenShotForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        lastWindowState_ = windowState();
    QWidget::changeEvent(event);
}

void TYorraClockScreenShotForm::resizeEvent(QResizeEvent* event) {
    if (!isMinimized())
        lastWindowState_ = windowState();
    QWidget::resizeEvent(event);
}

// The close and cut-out buttons are not in this list, so they keep their enabled state when the
// list is empty.
void TYorraClockScreenShotForm::SetButtonsEnabled(bool enabled) {
    grid_->setEnabled(enabled);
    for (QToolButton* button : {nextButton_, priorButton_, zentaiButton_, jissunButton_,
                                zoomInButton_, zoomOutButton_, desktopCopyButton_, gomibakoButton_})
        button->setEnabled(enabled);
}

// Repainting is off while the model is replaced and the selection and scroll are moved, so the
// grid is drawn once in its final state. Both wanted rows are held within the list. This lets a
// caller pass the row of a file that was just removed and still land on an existing row. With no
// files, both rows become 1, the model's single empty row.
void TYorraClockScreenShotForm::RefreshList(int WantedRow, int WantedTopRow) {
    grid_->setUpdatesEnabled(false);
    const std::string folder = s_.Paths.GetScreenShotFolder();
    model_->SetEntries(ListScreenShots(folder));
    const int count = model_->EntryCount();
    const int row = count >= 1 ? ClampScreenShotRow(WantedRow, count) : 1;
    const int top = count >= 1 ? ClampScreenShotRow(WantedTopRow, count) : 1;
    grid_->SelectRow(row);
    grid_->SetTopRow(top);
    grid_->setUpdatesEnabled(true);
    if (count >= 1) {
        ShowRow(row);
        SetButtonsEnabled(true);
    } else {
        ShowNoPictures();
        SetButtonsEnabled(false);
    }
}

// With an empty folder, the status bar shows the folder path instead of a file name, and
// currentFile_ is cleared so the copy and bin handlers do nothing.
void TYorraClockScreenShotForm::ShowNoPictures() {
    // Nothing to show: say where the album looks, and show no picture that is gone.
    currentFile_.clear();
    currentRow_ = 0;
    model_->SetMarkRow(0);
    view_->ClearImage();
    const QString folder = QString::fromStdString(s_.Paths.GetScreenShotFolder());
    statusDate_->setText(QStringLiteral("すくりーんしょっとがないよ"));
    statusName_->setText(folder);
    statusName_->setToolTip(folder);
}

// Rows outside 1..EntryCount are ignored, and the current file and row stay as they were. The full
// path is the folder string followed directly by the entry's file name.
void TYorraClockScreenShotForm::ShowRow(int Row) {
    if (Row < 1 || Row > model_->EntryCount())
        return;
    currentRow_ = Row;
    currentFile_ =
        QString::fromStdString(s_.Paths.GetScreenShotFolder() + model_->Entry(Row).FileName);
    model_->SetMarkRow(Row);
    statusDate_->setText(model_->CellText(Row, 1));
    statusName_->setText(model_->CellText(Row, 2));
    statusName_->setToolTip(currentFile_);
    // currentFile_, the mark and the status bar are set before loading, so a file that fails to
    // load still counts as the current picture for copying and binning.
    try {
        view_->LoadImageFile(currentFile_, false);
    } catch (const std::exception& e) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this,
                         QStringLiteral("すくりーんしょっとが読めないよ～\r\n") +
                             QString::fromStdString(e.what()),
                         TMsgType::Error, TMsgButtons::Ok);
    }
}

// Does nothing while the list is empty, because the grid's single blank row has no entry behind
// it.
void TYorraClockScreenShotForm::ScreenShotStringGridChoose(bool moveTool) {
    if (model_->EntryCount() < 1)
        return;
    if (moveTool)
        view_->SetImageMouseTool(mtmMouseMove);
    ShowRow(grid_->SelectedRow());
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockScreenShotForm::ZentaiToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    view_->SetImageZoomMode(izmWholeDisp);
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockScreenShotForm::JissunToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    view_->SetImageZoom(100);
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockScreenShotForm::ZoomInToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    // ZoomInStep yields nothing at the end of its steps; the zoom then stays where it is and no
    // sound plays. ZoomOutStep below is handled the same way.
    if (const auto zoom = ZoomInStep(view_->ImageZoom())) {
        view_->SetImageZoom(*zoom);
        PlaySound(s_.Ini.ClickWavFileName());
    }
}

void TYorraClockScreenShotForm::ZoomOutToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    if (const auto zoom = ZoomOutStep(view_->ImageZoom())) {
        view_->SetImageZoom(*zoom);
        PlaySound(s_.Ini.ClickWavFileName());
    }
}

// Keeps the two checkable zoom buttons in line with the view. Fit-to-window checks 全体, and zoom
// mode at exactly 100 checks 実寸. At a zoom of 150, for example, both are unchecked.
void TYorraClockScreenShotForm::MDImageViewScrollBox1ImageZoomChenge(int zoom,
                                                                     TImageZoomMode mode) {
    zentaiButton_->setChecked(mode == izmWholeDisp);
    jissunButton_->setChecked(mode == izmZoomDisp && zoom == 100);
}

// mtmSynchroRect leaves the cut-out button as it was. Every other tool checks the button only when
// the tool is the rectangle tool.
void TYorraClockScreenShotForm::MDImageViewScrollBox1ImageMouseToolChenge(TImageMouseTool tool) {
    if (tool != mtmSynchroRect)
        rectCopyButton_->setChecked(tool == mtmMouseRect);
}

// The list is newest first, so 古い (older) moves down one row: from row 3 to row 4.
void TYorraClockScreenShotForm::PriorToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    StepTo(currentRow_ + 1);
}

// 新しい (newer) moves up one row. On row 1 this asks for row 0, which StepTo ignores.
void TYorraClockScreenShotForm::NextToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    StepTo(currentRow_ - 1);
}

// Out-of-range rows are ignored silently, with no sound. The grid selection follows the row shown.
void TYorraClockScreenShotForm::StepTo(int row) {
    if (row < 1 || row > model_->EntryCount())
        return;
    ShowRow(row);
    grid_->SelectRow(row);
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockScreenShotForm::RectCopyToolButtonClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    // Toggles between the rectangle tool and the move tool on each press.
    view_->SetImageMouseTool(view_->ImageMouseTool() == mtmMouseRect ? mtmMouseMove : mtmMouseRect);
}

void TYorraClockScreenShotForm::FileDesktopCopyToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    if (currentFile_.isEmpty())
        return;
    const QString name = FileNameOf(currentFile_);
    // The copy goes into the desktop folder under the screenshot's own file name.
    const std::string target = s_.Paths.GetDesktopFolder() + Utf8(name);
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         QStringLiteral("いま見えてる、すくりーんしょっと\r\n") + name +
                             QStringLiteral("\r\nのコピーを机の上に置くけどいいかなぁ？"),
                         TMsgType::Confirmation, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    try {
        const std::string source = Utf8(currentFile_);
        // The whole file is read into memory before anything is written, so a read failure leaves
        // the desktop untouched.
        const auto bytes = ReadFileBytes(source);
        if (!bytes)
            throw std::runtime_error(source + ": cannot read the file");
        // Replaces a copy of the same name; a failed copy leaves the old one whole.
        WriteFileAtomic(target, *bytes);
    } catch (const std::exception& e) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this,
                         name + QStringLiteral("\r\nのコピーを机の上に置けなかったよ～\r\n") +
                             QString::fromStdString(e.what()),
                         TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    s_.Messages.Show(this, name + QStringLiteral("\r\nのコピーを机の上に置いたよ"),
                     TMsgType::Information, TMsgButtons::Ok);
    PlaySound(s_.Ini.OkWavFileName());
}

// Needs two Yes answers in a row; No to either plays the cancel sound and changes nothing.
void TYorraClockScreenShotForm::GomibakoToolButtonClick() {
    view_->SetImageMouseTool(mtmMouseMove);
    if (currentFile_.isEmpty())
        return;
    const QString name = FileNameOf(currentFile_);
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         QStringLiteral("いま見えてる、すくりーんしょっとの\r\n") + name +
                             QStringLiteral("\r\nをごみ箱に捨てちゃうけど、いいかなぁ？"),
                         TMsgType::Information, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         QStringLiteral("本当にこのこのすくりーんしょっとごみ箱に捨てていい？\r\n"
                                        "確認しないで消すとしぃ～らないぞぉ～しらないぞぉ～♪"),
                         TMsgType::Warning, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    // Selection and scroll position are taken before the move, so the refreshed list stays near
    // the same place. Binning row 4 of 6 leaves the new row 4, the next older picture, selected.
    const int row = grid_->SelectedRow();
    const int top = grid_->TopRow();
    std::string reason;
    const bool moved = s_.RecycleBin.MoveToRecycleBin(Utf8(currentFile_), reason);
    // The list is reread whether or not the move worked, so the grid matches what is in the
    // folder.
    RefreshList(row, top);
    view_->SetImageMouseTool(mtmMouseMove);
    if (moved) {
        PlaySound(s_.Ini.ClickWavFileName());
        return;
    }
    PlaySound(s_.Ini.CancelWavFileName());
    s_.Messages.Show(this,
                     name + QStringLiteral("\r\nはごみ箱に入らなかったので、そのままにしたよ\r\n") +
                         QString::fromStdString(reason),
                     TMsgType::Error, TMsgButtons::Ok);
}

// Does nothing while no picture is current. ConfirmCutOut returns true only if the dialog still
// exists and was accepted, so rectDlg_ can be used below without a null check.
void TYorraClockScreenShotForm::MDImageViewScrollBox1ImageRect(const TMDBitmap& bitmap) {
    if (currentFile_.isEmpty())
        return;
    if (!TYorraClockScreenShotRectDlg::ConfirmCutOut(rectDlg_, this, s_, bitmap))
        return;
    const std::string path =
        CutOutPath(s_.Paths.GetDesktopFolder(), Utf8(FileNameOf(currentFile_)));
    try {
        // ChosenGraphic throws if neither save option is checked. That error and any save failure
        // are reported through the same catch.
        const TMDBitmap& graphic = rectDlg_->ChosenGraphic();
        if (graphic.Empty())
            throw std::logic_error("ちょっきんしたものがなぜか空ですよ～\r\n"
                                   "プログラムミスなので作者に文句言ってね");
        SaveJpegFile(path, graphic, 100);
    } catch (const std::exception& e) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this, QString::fromStdString(e.what()), TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    s_.Messages.Show(this,
                     FileNameOf(QString::fromStdString(path)) +
                         QStringLiteral("\r\nという名前で机の上に置いたよ"),
                     TMsgType::Information, TMsgButtons::Ok);
    PlaySound(s_.Ini.OkWavFileName());
}
