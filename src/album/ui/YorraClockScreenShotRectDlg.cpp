/*
 * Shows a cut-out rectangle for confirmation before it is saved to the desktop. The user chooses
 * to keep it as it is or at the size currently shown, and can zoom or pick a target file size from
 * a list. ConfirmCutOut creates the dialog when needed, loads the bitmap and runs exec. exec
 * resets the choice, reloads the size list and centres the dialog on the primary screen. While the
 * view is zoomed by buttons or by a size choice, UpdateSizeCaptions shows the JPEG size of both
 * options in the radio-button labels. After acceptance the owner reads ChosenGraphic, which refers
 * to one of the view's own graphics.
 */
#include "album/ui/YorraClockScreenShotRectDlg.h"

#include "album/ui/BusyCursor.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "shell/ui/WindowShape.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

namespace {

QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& caption,
                           bool checkable) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

// Integer division rounds down, so 1500 bytes shows as 1 Kbyte and 1023 bytes as 0.
QString KbyteText(std::int64_t bytes) {
    return QStringLiteral(" (%1 Kbyte)").arg(bytes / 1024);
}

} // namespace

TYorraClockScreenShotRectDlg::TYorraClockScreenShotRectDlg(TProgramServices& services,
                                                           QWidget* parent)
    : QDialog(parent), s_(services) {
    setObjectName(QStringLiteral("YorraClockScreenShotRectDlg"));
    setWindowTitle(QStringLiteral("ちょっきんコピーの確認"));
    setFixedSize(385, 418);
    setModal(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setGeometry(0, 0, 385, 28);
    zentaiButton_ = AddToolButton(bar, "ZentaiToolButton", QStringLiteral("全体"), true);
    jissunButton_ = AddToolButton(bar, "JissunToolButton", QStringLiteral("実寸"), true);
    zoomInButton_ = AddToolButton(bar, "ZoomInToolButton", QStringLiteral("大きく"), false);
    zoomOutButton_ = AddToolButton(bar, "ZoomOutToolButton", QStringLiteral("小さく"), false);
    fileSizeButton_ =
        AddToolButton(bar, "FileSizeZoomToolButton", QStringLiteral("選んだ容量より小さく"), false);
    fileSizeMenu_ = new QMenu(this);
    fileSizeMenu_->setObjectName(QStringLiteral("FileSizeZoomPopupMenu"));
    fileSizeButton_->setMenu(fileSizeMenu_);
    // InstantPopup opens the size menu on any press of the button; the button has no click action
    // of its own.
    fileSizeButton_->setPopupMode(QToolButton::InstantPopup);
    connect(fileSizeMenu_, &QMenu::aboutToShow, this,
            [this] { PlaySound(s_.Ini.OpenWindowWavFileName()); });

    bevel_ = new QFrame(this);
    bevel_->setObjectName(QStringLiteral("Bevel1"));
    bevel_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel_->setGeometry(12, 32, 361, 265);
    view_ = new TMDImageViewScrollBox(this);
    view_->setObjectName(QStringLiteral("MDImageViewScrollBox1"));
    view_->setGeometry(16, 36, 353, 257);
    view_->SetMessageBox(&s_.Messages);
    view_->SetImageMouseTool(mtmMouseMove);
    // The zoom buttons' check state follows every zoom change, including zooms set by
    // ChooseFileSize.
    view_->OnImageZoomChenge = [this](TMDImageViewScrollBox*, int zoom, TImageZoomMode mode) {
        ZoomButtonsFollow(zoom, mode);
    };
    view_->SetImageZoomMode(izmWholeDisp);

    auto* label3 = new QLabel(QStringLiteral("ちょっきんしたこれを・・・"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(16, 304, 353, 16);
    normalSave_ = new QRadioButton(QStringLiteral("そのままで"), this);
    normalSave_->setObjectName(QStringLiteral("NormalSaveRadioButton"));
    normalSave_->setGeometry(32, 322, 337, 20);
    viewSave_ = new QRadioButton(QStringLiteral("いま上で見えている幅と高さで"), this);
    viewSave_->setObjectName(QStringLiteral("ViewSaveRadioButton"));
    viewSave_->setGeometry(32, 342, 337, 20);
    auto* label1 = new QLabel(QStringLiteral("机の上に置くけどいいかなぁ？"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(16, 366, 353, 16);

    okButton_ = new QPushButton(QStringLiteral("はい(&Y)"), this);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    okButton_->setGeometry(112, 386, 80, 26);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    cancelButton_ = new QPushButton(QStringLiteral("いいえ(&N)"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton_->setGeometry(200, 386, 80, 26);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    connect(zentaiButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotRectDlg::ZentaiToolButtonClick);
    connect(jissunButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotRectDlg::JissunToolButtonClick);
    connect(zoomInButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotRectDlg::ZoomInToolButtonClick);
    connect(zoomOutButton_, &QToolButton::clicked, this,
            &TYorraClockScreenShotRectDlg::ZoomOutToolButtonClick);
}

// The dialog is created on first use and reused after that. Passing it by reference to the
// QPointer lets the owner's copy see the new dialog and later drop it.
bool TYorraClockScreenShotRectDlg::ConfirmCutOut(QPointer<TYorraClockScreenShotRectDlg>& dialog,
                                                 QWidget* owner, TProgramServices& services,
                                                 const TMDBitmap& bitmap) {
    if (!dialog)
        dialog = new TYorraClockScreenShotRectDlg(services, owner);
    dialog->SetRectBitmap(bitmap);
    services.Ini.PlaySoundFile(services.Ini.OpenWindowWavFileName());
    const int result = dialog->exec();
    return dialog && result == QDialog::Accepted; // the owner may have freed it meanwhile
}

void TYorraClockScreenShotRectDlg::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

void TYorraClockScreenShotRectDlg::ZoomButtonsFollow(int zoom, int mode) {
    zentaiButton_->setChecked(mode == izmWholeDisp);
    jissunButton_->setChecked(mode == izmZoomDisp && zoom == 100);
}

void TYorraClockScreenShotRectDlg::SetRectBitmap(const TMDBitmap& Bitmap) {
    view_->LoadImageBitmap(Bitmap);
    UpdateSizeCaptions();
}

// Either the untouched cut-out or the version at the zoom shown. The reference points into view_
// and is valid only until the view's image changes. exec checks normalSave_ each time, so one
// option is normally checked when the dialog is accepted.
const TMDBitmap& TYorraClockScreenShotRectDlg::ChosenGraphic() const {
    if (normalSave_->isChecked())
        return view_->SourceGraphic();
    if (viewSave_->isChecked())
        return view_->DisplayedGraphic();
    throw std::logic_error(
        "保存方法の処理が足りないよ～\r\nプログラムミスなので作者に文句言ってね");
}

// Both sizes are estimated under a busy cursor, and only when an image is loaded. Without one,
// both labels show 0 Kbyte.
void TYorraClockScreenShotRectDlg::UpdateSizeCaptions() {
    std::int64_t full = 0, shown = 0;
    if (view_->HasImage() && !view_->SourceGraphic().Empty()) {
        TBusyCursor busy;
        full = view_->GetSourceJpegSize(100);
        shown = view_->GetDisplayedJpegSize(100);
    }
    normalSave_->setText(QStringLiteral("そのままで") + KbyteText(full));
    viewSave_->setText(QStringLiteral("いま上で見えている幅と高さで") + KbyteText(shown));
}

void TYorraClockScreenShotRectDlg::ZentaiToolButtonClick() {
    view_->SetImageZoomMode(izmWholeDisp);
    UpdateSizeCaptions();
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockScreenShotRectDlg::JissunToolButtonClick() {
    view_->SetImageZoom(100);
    UpdateSizeCaptions();
    PlaySound(s_.Ini.ClickWavFileName());
}

// Steps by 10 points each press, for example from 100 to 110, unlike the form's zoom steps.
void TYorraClockScreenShotRectDlg::ZoomInToolButtonClick() {
    view_->SetImageZoom(view_->ImageZoom() + 10);
    UpdateSizeCaptions();
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockScreenShotRectDlg::ZoomOutToolButtonClick() {
    view_->SetImageZoom(view_->ImageZoom() - 10);
    UpdateSizeCaptions();
    PlaySound(s_.Ini.ClickWavFileName());
}

// The busy cursor lives only in the inner block, so it is gone before any sound or message box. If
// there is no image, nothing is chosen and the function returns early. A Zoomed result has already
// zoomed the view, so the view-size option matches what is shown. A Full result means the original
// fits under the limit, and TooLarge means no zoom tried gets under it.
void TYorraClockScreenShotRectDlg::ChooseFileSize(const TFileSizeEntry& entry) {
    TFileSizeChoice choice;
    {
        TBusyCursor busy;
        if (!view_->HasImage() || view_->SourceGraphic().Empty())
            return;
        choice =
            ChooseFileSizeZoom(entry.LimitBytes(), view_->GetSourceJpegSize(100),
                               [this](int zoom) { return view_->GetZoomedJpegSize(zoom, 100); });
        if (choice.Kind == TFileSizeChoice::Zoomed) {
            view_->SetImageZoom(choice.Zoom);
            UpdateSizeCaptions();
        }
    }
    switch (choice.Kind) {
    case TFileSizeChoice::Full:
        normalSave_->setChecked(true);
        PlaySound(s_.Ini.ClickWavFileName());
        break;
    case TFileSizeChoice::Zoomed:
        viewSave_->setChecked(true);
        PlaySound(s_.Ini.ClickWavFileName());
        break;
    case TFileSizeChoice::TooLarge:
        PlaySound(s_.Ini.OpenWindowWavFileName());
        s_.Messages.Show(this, QStringLiteral("うわーん、その容量以下にできないょ～"),
                         TMsgType::Warning, TMsgButtons::Ok);
        PlaySound(s_.Ini.CancelWavFileName());
        break;
    }
}

// The list is rebuilt from the ini file on every exec, so edits to that file take effect at the
// next cut-out. Each action keeps its index, not a reference, and checks it against the current
// list before use.
void TYorraClockScreenShotRectDlg::RebuildFileSizeMenu() {
    fileSizeMenu_->clear();
    sizes_ = LoadFileSizeList(s_.Paths.GetImageFileSaveIniFileName());
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        QAction* item = fileSizeMenu_->addAction(QString::fromStdString(sizes_[i].Caption));
        item->setIcon(fileSizeButton_->icon());
        connect(item, &QAction::triggered, this, [this, i] {
            if (i < sizes_.size())
                ChooseFileSize(sizes_[i]);
        });
    }
}

// Resets the choice to keep the cut-out as it is. If the size list cannot be read, the dialog
// returns Rejected without ever being shown, and the form then saves nothing.
int TYorraClockScreenShotRectDlg::exec() {
    normalSave_->setChecked(true);
    try {
        RebuildFileSizeMenu();
    } catch (const std::exception& e) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(parentWidget(),
                         QStringLiteral("ちょっきんの容量の一覧が読めないので、"
                                        "机の上には置かないよ～\r\n") +
                             QString::fromStdString(e.what()),
                         TMsgType::Error, TMsgButtons::Ok);
        return Rejected;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    return QDialog::exec();
}

void TYorraClockScreenShotRectDlg::showEvent(QShowEvent* event) {
    ResetWindowShape(this);
    QDialog::showEvent(event);
}

// Only a rejection of a visible dialog plays the cancel sound and the closing animation.
// Acceptance passes through silently, and the form plays its own sounds after saving.
void TYorraClockScreenShotRectDlg::done(int result) {
    if (result != Accepted && isVisible()) {
        PlaySound(s_.Ini.CancelWavFileName());
        ZoomOutWindow(this);
    }
    QDialog::done(result);
}
