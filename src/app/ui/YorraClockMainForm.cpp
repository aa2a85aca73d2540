/*
 * Builds the main window by hand: a picture strip holding the clock, the search field and the tool
 * buttons, a title strip holding task buttons, and the schedule list fed by a TDueListEngine. From
 * the first show on, viewTimer_ ticks every 50 ms; each tick computes the game time, steps the
 * rotations, swaps the day-phase picture and refreshes the list whenever the clock text changes.
 * ApplyLayout places everything for one window mode and locks the size. KeepPlace, started from
 * move, resize and state events through a 50 ms single-shot timer, pulls the window back to its
 * band or size. The flags placing_ and closing_ keep these handlers out while the form moves the
 * window itself or closes.
 */
#include "app/ui/YorraClockMainForm.h"

#include "app/ui/YoteiHyouListBox.h"
#include "core/ShortCut.h"
#include "memo/ui/QuickSearch.h"
#include "platform/ErrorMessage.h"
#include "shell/ui/ProgramFonts.h"
#include "shell/ui/QtMonitorTargetForm.h"
#include "shell/ui/ShineSpeedButton.h"
#include "shell/ui/TrayIcon.h"
#include "shell/ui/WindowShape.h"
#include "storage/DataBaseConversion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QThread>
#include <QWindow>
#include <cstring>

namespace {

const QString Title = QStringLiteral("よらぴぃーでーえー");

// The title strip's captions are letters of the symbol font: "5" and "6" are arrow heads.
QString SymbolGlyph(const std::string& caption) {
    // Any other caption gives an empty text.
    if (caption == "5")
        return QStringLiteral("▲");
    if (caption == "6")
        return QStringLiteral("▼");
    return {};
}

// The desktop's caption colours, which Qt does not name: the highlight while active and the
// dark shade otherwise (the highlight itself is the same in both states under Fusion).
struct TCaptionColours {
    QColor background, text;
};
// The inactive colours are the Dark shade with Light text, so the two states differ even where
// Highlight does not.
TCaptionColours CaptionColours(const QPalette& palette, bool active) {
    if (active)
        return {palette.color(QPalette::Active, QPalette::Highlight),
                palette.color(QPalette::Active, QPalette::HighlightedText)};
    return {palette.color(QPalette::Inactive, QPalette::Dark),
            palette.color(QPalette::Inactive, QPalette::Light)};
}

QRect ToQRect(const TLayoutRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Converts by explicit length, so the view does not need to end in a terminator.
QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// weeks_ and monitorTarget_ must exist before dueList_ and maxInfoCalc_, which take them. The list
// engine reads the current schedule file, with no fallback to a default.
TYorraClockMainForm::TYorraClockMainForm(TMainFormServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), s_(std::move(services)),
      weeks_(s_.Paths.ProgramFolder() + "YorraPDAWeek.ini"),
      dueList_(std::make_unique<TDueListEngine>(s_.Paths.GetScheduleFileName(), s_.MoonGate,
                                                s_.Price, weeks_)),
      monitorTarget_(std::make_unique<TQtMonitorTargetForm>(this)),
      maxInfoCalc_(monitorTarget_.get()) {
    setObjectName(QStringLiteral("YorraClockMainForm"));
    setWindowTitle(Title);
    // Closing the form does not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A caller may leave out the picture loader; plain QPixmap loading from the file is used then.
    if (!s_.LoadPicture)
        s_.LoadPicture = [](const QString& file) { return QPixmap(file); };
    // No alignment until the first docked layout sets one.
    maxInfoCalc_.SetMaxAlign(maNone);
    // Controls come before menus because CreateMenus asks quickSearch_, made in CreateControls,
    // which targets are available.
    CreateControls();
    CreateMenus();
    viewTimer_.setObjectName(QStringLiteral("ViewTimer"));
    connect(&viewTimer_, &QTimer::timeout, this, &TYorraClockMainForm::ViewTimerTimer);
    hotKeyTimer_.setObjectName(QStringLiteral("HotKeyTimer"));
    // The hot key is polled every 20 ms; the timer starts only in SetUpHotKey.
    hotKeyTimer_.setInterval(20);
    connect(&hotKeyTimer_, &QTimer::timeout, this, &TYorraClockMainForm::HotKeyTimerTimer);
    // Single-shot: with KeepPlaceLater's activity check, a burst of move and resize events gives
    // one KeepPlace 50 ms after the first of them.
    keepPlaceTimer_.setSingleShot(true);
    keepPlaceTimer_.setInterval(50);
    connect(&keepPlaceTimer_, &QTimer::timeout, this, &TYorraClockMainForm::KeepPlace);
}

TYorraClockMainForm::~TYorraClockMainForm() = default;

TShineSpeedButton* TYorraClockMainForm::MakeButton(QWidget* parent, const char* name,
                                                   const QString& hint) {
    auto* button = new TShineSpeedButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetHint(hint);
    button->setFont(PGothicFont(12));
    return button;
}

void TYorraClockMainForm::CreateControls() {
    // The picture strip: day-phase picture, clock, search word and tool buttons.
    paramPanel_ = new QWidget(this);
    paramPanel_->setObjectName(QStringLiteral("ParamPanel"));
    paramPanel_->setFixedSize(ParamPanelWidth, ParamPanelHeight);
    backImage_ = new QLabel(paramPanel_);
    backImage_->setObjectName(QStringLiteral("BackImage"));
    backImage_->setGeometry(0, 0, ParamPanelWidth, ParamPanelHeight);
    backImage_->setScaledContents(false);

    timeSettingButton_ =
        MakeButton(paramPanel_, "TimeSettingShineSpeedButton", QStringLiteral("じかんあわせ"));
    timeSettingButton_->SetCaption(QStringLiteral("00:00"));
    timeSettingButton_->setFont(PGothicFont(21, true));
    timeSettingButton_->SetTransparent(true);
    timeSettingButton_->SetFontColor(Qt::white);
    timeSettingButton_->SetFontShadow(QColor(0, 0, 0));
    timeSettingButton_->setGeometry(2, 2, 76, 28);

    allFilterWordEdit_ = new QLineEdit(paramPanel_);
    allFilterWordEdit_->setObjectName(QStringLiteral("AllFilterWordEdit"));
    allFilterWordEdit_->setToolTip(QStringLiteral("しぼりこみ"));
    allFilterWordEdit_->setPlaceholderText(QStringLiteral("検索を行えます"));
    allFilterWordEdit_->setFont(PGothicFont(12));
    allFilterWordEdit_->setGeometry(82, 6, 112, 20);

    shotCutKeyButton_ = MakeButton(paramPanel_, "ShotCutKeyShineSpeedButton",
                                   QStringLiteral("キーボードで呼び出し"));
    auto* shortCutButton = shotCutKeyButton_;
    // Caption and hint name the stored combination.
    const QString combination =
        "[" + QString::fromStdString(ShortCutToText(s_.Ini.WindowActiveShotCut())) + "]";
    shortCutButton->SetCaption(combination);
    shortCutButton->SetHint(QStringLiteral("キーボードで呼び出し") + combination);
    shortCutButton->setFont(PGothicFont(10));
    shortCutButton->SetTransparent(true);
    shortCutButton->SetFontColor(Qt::white);
    shortCutButton->setGeometry(196, 6, 59, 20);

    // The row of tool buttons.
    struct ToolButton {
        const char* name;
        QString caption;
        QString hint;
        int width;
    };
    const ToolButton tools[] = {
        {"MainMenuShineSpeedButton", QStringLiteral("&Menu"), QStringLiteral("メニュー"), 42},
        {"SoundOnShineSpeedButton", QStringLiteral("♪"), QStringLiteral("音が鳴ります"), 22},
        {"SSShineSpeedButton", QStringLiteral("写"), QStringLiteral("おもいであるばむ"), 22},
        {"YoteihyouShineSpeedButton", QStringLiteral("予"), QStringLiteral("よていひょう"), 22},
        {"TateyokoShineSpeedButton", QStringLiteral("⇔"), QStringLiteral("たてよこ"), 22},
        {"AddressShineSpeedButton", QStringLiteral("友"), QStringLiteral("おともだちの輪"), 22},
        {"MemoShineSpeedButton", QStringLiteral("メ"), QStringLiteral("めもちょう"), 22},
        {"MapShineSpeedButton", QStringLiteral("地"), QStringLiteral("地図みえみえ"), 22},
        {"httpShineSpeedButton", QStringLiteral("＠"), QStringLiteral("いんたーねっとサイト"), 22},
    };
    // Buttons run left to right with a 3-pixel gap, all at y 33: the 42-wide menu button at x 3,
    // then the 22-wide ones at 48, 73, 98 and so on.
    int x = 3;
    for (const ToolButton& t : tools) {
        TShineSpeedButton* b = MakeButton(paramPanel_, t.name, t.hint);
        b->SetCaption(t.caption);
        b->setGeometry(x, 33, t.width, 22);
        x += t.width + 3;
    }
    // The loop's buttons are found again by their object names, so these names must match the
    // table above.
    auto* menuButton = paramPanel_->findChild<TShineSpeedButton*>("MainMenuShineSpeedButton");
    menuButton->SetShowAccelChar(true);
    connect(menuButton, &TShineSpeedButton::OnClick, this,
            &TYorraClockMainForm::MainMenuShineSpeedButtonClick);
    soundOnButton_ = paramPanel_->findChild<TShineSpeedButton*>("SoundOnShineSpeedButton");
    connect(soundOnButton_, &TShineSpeedButton::OnClick, this,
            &TYorraClockMainForm::SoundOnShineSpeedButtonClick);
    // The sound-off button lies where the sound-on button is; one of the two shows.
    soundOffButton_ =
        MakeButton(paramPanel_, "SoundOffShineSpeedButton", QStringLiteral("音を出しません"));
    soundOffButton_->SetCaption(QStringLiteral("×"));
    // Same geometry as the sound-on button; from the first show on, UpdateSoundButtons makes
    // exactly one of the two visible.
    soundOffButton_->setGeometry(soundOnButton_->geometry());
    connect(soundOffButton_, &TShineSpeedButton::OnClick, this,
            &TYorraClockMainForm::SoundOffShineSpeedButtonClick);
    connect(paramPanel_->findChild<TShineSpeedButton*>("TateyokoShineSpeedButton"),
            &TShineSpeedButton::OnClick, this, &TYorraClockMainForm::TateyokoShineSpeedButtonClick);
    // Buttons that open a window. BindCommand also disables them when no window service is given.
    const std::pair<const char*, TWindowCommand> commands[] = {
        {"TimeSettingShineSpeedButton", TWindowCommand::TimeSetting},
        {"ShotCutKeyShineSpeedButton", TWindowCommand::ShortCutSetting},
        {"SSShineSpeedButton", TWindowCommand::ScreenShot},
        {"YoteihyouShineSpeedButton", TWindowCommand::Schedule},
    };
    for (const auto& [name, command] : commands)
        BindCommand(paramPanel_->findChild<TShineSpeedButton*>(name), command);
    // Friends, memo, map and web: a window, or a menu of what matches the search word.
    quickSearch_ =
        new TQuickSearch(TQuickSearchServices{s_.Ini, s_.Paths, s_.Messages, s_.Urls, s_.Windows},
                         this, allFilterWordEdit_,
                         {paramPanel_->findChild<TShineSpeedButton*>("AddressShineSpeedButton"),
                          paramPanel_->findChild<TShineSpeedButton*>("MemoShineSpeedButton"),
                          paramPanel_->findChild<TShineSpeedButton*>("MapShineSpeedButton"),
                          paramPanel_->findChild<TShineSpeedButton*>("httpShineSpeedButton")},
                         [this] { RestoreApplication(); });

    // The title strip: task buttons at the left, caption, minimise and close at the right.
    kieruPanel_ = new QWidget(this);
    kieruPanel_->setObjectName(QStringLiteral("KieruPanel"));
    // The strip paints its own background: a palette change on it did not always reach the
    // screen under X11, and the strip stayed in the colour it had at the first show.
    kieruPanel_->installEventFilter(this);
    // What the strip holds is hidden while the band is collapsed: 8 pixels would squeeze the
    // buttons into slivers. Mouse events on it reach the strip itself.
    kieruContents_ = new QWidget(kieruPanel_);
    auto* panelLayout = new QHBoxLayout(kieruPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(kieruContents_);
    auto* strip = new QHBoxLayout(kieruContents_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    taskLayout_ = new QHBoxLayout;
    taskLayout_->setSpacing(0);
    strip->addLayout(taskLayout_);
    // tasks, taskCaptions and taskCommands are parallel arrays. Their order (Memo, Address, Map,
    // ScreenShot, Schedule) must also match the flags in UpdateTaskButtons.
    const std::array<std::pair<const char*, QString>, 5> tasks = {{
        {"MemoTaskShineSpeedButton", QStringLiteral("めもちょうを元のサイズに戻す")},
        {"Address2TaskShineSpeedButton", QStringLiteral("おともだちの輪を元のサイズに戻す")},
        {"MapTaskShineSpeedButton", QStringLiteral("地図みえみえを元のサイズに戻す")},
        {"SSTaskShineSpeedButton", QStringLiteral("おもいであるばむを元のサイズに戻す")},
        {"YoteiHyouTaskShineSpeedButton", QStringLiteral("よていひょうを元のサイズに戻す")},
    }};
    const QString taskCaptions[] = {QStringLiteral("メ"), QStringLiteral("友"),
                                    QStringLiteral("地"), QStringLiteral("写"),
                                    QStringLiteral("予")};
    const TWindowCommand taskCommands[] = {TWindowCommand::Memo, TWindowCommand::Address,
                                           TWindowCommand::Map, TWindowCommand::ScreenShot,
                                           TWindowCommand::Schedule};
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        TShineSpeedButton* b = MakeButton(kieruContents_, tasks[i].first, tasks[i].second);
        b->SetCaption(taskCaptions[i]);
        BindCommand(b, taskCommands[i]);
        b->setFixedWidth(30);
        // Each task button stays hidden until UpdateTaskButtons sees its window open.
        b->setVisible(false);
        taskLayout_->addWidget(b);
        taskButtons_[i] = b;
    }
    strip->addStretch(1);
    kieruCaption_ = new QLabel(kieruContents_);
    kieruCaption_->setObjectName(QStringLiteral("KieruCaption"));
    // Transparent to the mouse, so presses and double clicks on the caption pass through toward
    // the strip, which drags and collapses.
    kieruCaption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    strip->addWidget(kieruCaption_);
    strip->addStretch(1);
    minimizeButton_ = MakeButton(kieruContents_, "MinimizeShineSpeedButton", QString());
    minimizeButton_->SetCaption(QStringLiteral("＿"));
    minimizeButton_->SetFontColor(QColor(0, 0, 255));
    minimizeButton_->setFixedWidth(20);
    connect(minimizeButton_, &TShineSpeedButton::OnClick, this, [this] { showMinimized(); });
    strip->addWidget(minimizeButton_);
    closeButton_ = MakeButton(kieruContents_, "CloseShineSpeedButton", QString());
    closeButton_->SetCaption(QStringLiteral("×"));
    closeButton_->SetFontColor(QColor(255, 0, 0));
    closeButton_->setFixedWidth(20);
    connect(closeButton_, &TShineSpeedButton::OnClick, this, &QWidget::close);
    strip->addWidget(closeButton_);

    yoteiHyouListBox_ = new TYoteiHyouListBox(this);
    yoteiHyouListBox_->setObjectName(QStringLiteral("YoteiHyouListBox"));
    // The list box reads the engine's vector of shown lines directly; RefreshList and
    // AreaComboBoxSelect call LinesChanged after that vector changes.
    yoteiHyouListBox_->SetLines(&dueList_->ShownLines());
    yoteiHyouListBox_->SetHintOf(
        [this](int index) { return QString::fromStdString(dueList_->LineHint(index)); });
    connect(yoteiHyouListBox_, &TYoteiHyouListBox::LineClicked, this,
            &TYorraClockMainForm::YoteiHyouListBoxClick);

    areaComboBox_ = new QComboBox(this);
    areaComboBox_->setObjectName(QStringLiteral("AreaComboBox"));
    areaComboBox_->setToolTip(QStringLiteral("いまいるところ"));
    areaComboBox_->setFont(PGothicFont(12));
    areaComboBox_->hide();
    // activated fires only on a user's choice, so refilling the box in RebuildList stores no area.
    connect(areaComboBox_, &QComboBox::activated, this, &TYorraClockMainForm::AreaComboBoxSelect);
    // Closing the drop-down without a choice hides the chooser too.
    areaComboBox_->view()->installEventFilter(this);
}

void TYorraClockMainForm::CreateMenus() {
    mainPopupMenu_ = new QMenu(this);
    mainPopupMenu_->setObjectName(QStringLiteral("MainPopupMenu"));
    auto item = [this](const QString& caption, const char* name, TWindowCommand command) {
        QAction* action = mainPopupMenu_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        BindCommand(action, command);
    };
    auto search = [this](const QString& caption, const char* name, TQuickSearchTarget target) {
        QAction* action = mainPopupMenu_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        // Enabled once, at creation, according to what the quick search offers.
        action->setEnabled(quickSearch_->Available(target));
        connect(action, &QAction::triggered, this,
                [this, target] { quickSearch_->Command(target); });
    };
    search(QStringLiteral("おともだちの輪(&O)"), "AddresMenuItem", TQuickSearchTarget::Address);
    search(QStringLiteral("めもちょう(&M)"), "MemoCyouMenuItem", TQuickSearchTarget::Memo);
    search(QStringLiteral("地図みえみえ(&A)"), "MapMenuItem", TQuickSearchTarget::Map);
    search(QStringLiteral("いんたーねっとサイト(&I)"), "httpMenuItem", TQuickSearchTarget::Web);
    item(QStringLiteral("キーボードで呼び出し(&K)"), "ShotCutKeyMenuItem",
         TWindowCommand::ShortCutSetting);
    item(QStringLiteral("おもいであるばむ(&S)"), "SSMenuItem", TWindowCommand::ScreenShot);
    item(QStringLiteral("よていひょう(&Y)"), "YoteiHyouMenuItem", TWindowCommand::Schedule);
    QMenu* layouts = mainPopupMenu_->addMenu(QStringLiteral("たてよこ(&E)"));
    tateyokoPopupMenu_ = new QMenu(this);
    tateyokoPopupMenu_->setObjectName(QStringLiteral("TateyokoPopupMenu"));
    struct LayoutItem {
        const char* menuName;
        const char* popupName;
        QString caption;
        int mode;
    };
    const LayoutItem items[] = {
        {"MainWindowTopMenuItem", "NMainWindowTop", QStringLiteral("上へはりつく(&U)"), wmDockTop},
        {"MainWindowHeightMenuItem", "NMainWindowHeight", QStringLiteral("たてながになる(&T)"),
         wmTall},
        {"PMMainWindowWidthMenuItem", "NMainWindowWidth", QStringLiteral("よこながになる(&Y)"),
         wmWide},
        {"MainWindowBottomMenuItem", "NMainWindowBottom", QStringLiteral("下へはりつく(&D)"),
         wmDockBottom},
    };
    // Each layout appears twice, in the main menu's submenu and in the layout button's popup, and
    // both call LayoutMenuItemClick.
    for (const LayoutItem& item : items) {
        QAction* inMain = layouts->addAction(item.caption);
        inMain->setObjectName(QString::fromLatin1(item.menuName));
        connect(inMain, &QAction::triggered, this,
                [this, mode = item.mode] { LayoutMenuItemClick(mode); });
        QAction* inPopup = tateyokoPopupMenu_->addAction(item.caption);
        inPopup->setObjectName(QString::fromLatin1(item.popupName));
        connect(inPopup, &QAction::triggered, this,
                [this, mode = item.mode] { LayoutMenuItemClick(mode); });
    }
    mainPopupMenu_->addSeparator();
    item(QStringLiteral("ムーンゲートの行き先(&G)"), "MoonGateMenuItem", TWindowCommand::MoonGate);
    item(QStringLiteral("プライスどこ～？(&P)"), "PriceMenuItem", TWindowCommand::Price);
    item(QStringLiteral("じかんあわせ(&T)"), "TimeSettingMenuItem", TWindowCommand::TimeSetting);
    mainPopupMenu_->addSeparator();
    item(QStringLiteral("ばーじょん(&V)"), "VersionMenuItem", TWindowCommand::Version);
    QAction* exit = mainPopupMenu_->addAction(QStringLiteral("しゅうりょー(&X)"));
    exit->setObjectName(QStringLiteral("ExitMenuItem"));
    connect(exit, &QAction::triggered, this, [this] {
        RestoreApplication();
        close();
    });
    mainPopupMenu_->addSeparator();
    mainPopupMenu_->addAction(QStringLiteral("キャンセル(&C)")); // closes the menu only
}

void TYorraClockMainForm::OpenWindow(TWindowCommand command) {
    // Without a window service nothing opens; BindCommand has already disabled the controls in
    // that case.
    if (!s_.Windows)
        return;
    RestoreApplication();
    // The shortcut setting goes through its own handler, which pauses the hot key poll around the
    // window.
    if (command == TWindowCommand::ShortCutSetting) {
        ShotCutKeyShineSpeedButtonClick();
        return;
    }
    s_.Windows->Open(command);
}

void TYorraClockMainForm::ShotCutKeyShineSpeedButtonClick() {
    // The combination being captured must not fire meanwhile.
    hotKeyTimer_.stop();
    // Reached only from OpenWindow, after its check that s_.Windows is set.
    s_.Windows->Open(TWindowCommand::ShortCutSetting);
    // Reads the stored combination again, which the setting window may have changed, and updates
    // the button and the poll to it.
    SetUpHotKey();
}

void TYorraClockMainForm::SetUpHotKey() {
    const TShortCut combination = s_.Ini.WindowActiveShotCut();
    hotKeyPoll_.SetUp(combination);
    const QString text = QString::fromStdString(ShortCutToText(combination));
    shotCutKeyButton_->SetCaption(QStringLiteral("[%1]").arg(text));
    shotCutKeyButton_->SetHint(QStringLiteral("キーボードで呼び出し[%1]").arg(text));
    // Where the keyboard cannot be watched (no X11) the poll would never see a key.
    if (s_.Keys && s_.Keys->Available())
        hotKeyTimer_.start();
}

void TYorraClockMainForm::HotKeyTimerTimer() {
    // A tick on which the poll reports nothing does nothing.
    if (!s_.Keys || !hotKeyPoll_.Poll(*s_.Keys))
        return;
    PlaySound(s_.Ini.OpenWindowWavFileName());
    // The game sees the keys let go before the switch.
    QThread::msleep(200);
    // Without a foreground service, or when the switch fails, the window is left as it is.
    // Otherwise it is shown and the search field takes the focus.
    if (!s_.Foreground || !ToggleForeground(*s_.Foreground, this))
        return;
    if (isMinimized())
        showNormal();
    else
        show();
    allFilterWordEdit_->setFocus();
}

void TYorraClockMainForm::BindCommand(TShineSpeedButton* button, TWindowCommand command) {
    // Disabled when there is no window service, because OpenWindow would do nothing then.
    button->setEnabled(s_.Windows != nullptr);
    connect(button, &TShineSpeedButton::OnClick, this, [this, command] { OpenWindow(command); });
}

void TYorraClockMainForm::BindCommand(QAction* action, TWindowCommand command) {
    action->setEnabled(s_.Windows != nullptr);
    connect(action, &QAction::triggered, this, [this, command] { OpenWindow(command); });
}

void TYorraClockMainForm::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

void TYorraClockMainForm::RestoreApplication() {
    if (isMinimized())
        showNormal();
}

void TYorraClockMainForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // FormShow runs only on the first show; showing the window again after minimising does not
    // repeat it.
    if (!firstShowDone_) {
        firstShowDone_ = true;
        FormShow();
    }
}

void TYorraClockMainForm::FormShow() {
    UpdateSoundButtons();
    // The stored position; a floating layout pulls it into the work area once it has its size.
    move(s_.Ini.WindowLeft(), s_.Ini.WindowTop());
    // At 50 ms, the clock caption lags a change of game minute by at most that long.
    viewTimer_.setInterval(50);
    // Older files are converted before the list is built from them.
    ConvertOlderFiles();
    RebuildList();
    if (closing_)
        return; // closed while one of their boxes was open: nothing more to set up
    // Kept hidden until the first timer tick after the layout zooms it in, through
    // openAnimationPending_.
    HideWindowShape(this);
    openAnimationPending_ = true;
    // A stored mode that is not valid falls back to the band docked at the bottom.
    ApplyLayout(IsValidWindowMode(s_.Ini.WindowMode()) ? s_.Ini.WindowMode() : wmDockBottom);
    // Applies only to the children that exist at this point.
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTipDuration(5000);
    viewTimer_.start();
    SetUpHotKey();
}

void TYorraClockMainForm::ConvertOlderFiles() {
    // Each conversion runs on its own: a failing step is reported and the others still run.
    TDataBaseConversion conversion(s_.Paths);
    const std::function<void()> steps[] = {[&] { conversion.ConvertMemoTable(); },
                                           [&] { conversion.ConvertScheduleTable(); },
                                           [&] { conversion.ConvertAddressTable(); }};
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception& e) {
            ReportError(e);
        }
    }
}

void TYorraClockMainForm::RebuildList() {
    try {
        // A failed rebuild is reported, and the area box is still refilled from whatever areas the
        // engine holds.
        RebuildDueList(*dueList_, s_.Ini);
    } catch (const std::exception& e) {
        ReportError(e);
    }
    areaComboBox_->clear();
    for (const std::string& area : dueList_->AreaNames())
        areaComboBox_->addItem(QString::fromStdString(area));
    // findText gives -1 when the current area is not among the names, which leaves the box with no
    // selection.
    areaComboBox_->setCurrentIndex(
        areaComboBox_->findText(QString::fromStdString(dueList_->CurrentArea())));
}

void TYorraClockMainForm::UpdateSoundButtons() {
    soundOnButton_->setVisible(s_.Ini.SoundOnOff());
    soundOffButton_->setVisible(!s_.Ini.SoundOnOff());
}

void TYorraClockMainForm::SoundOnShineSpeedButtonClick() {
    // The sound-on button is the one visible while sound is on, so clicking it turns sound off.
    s_.Ini.SetSoundOnOff(false);
    UpdateSoundButtons();
}

void TYorraClockMainForm::SoundOffShineSpeedButtonClick() {
    s_.Ini.SetSoundOnOff(true);
    UpdateSoundButtons();
    // Played after sound is switched on, as the audible answer to the click.
    PlaySound(s_.Ini.OpenWindowWavFileName());
}

void TYorraClockMainForm::MainMenuShineSpeedButtonClick() {
    PlaySound(s_.Ini.OpenWindowWavFileName());
    // sender() is the clicked button because this slot is connected only to the menu button; the
    // menu opens just below it.
    auto* button = static_cast<QWidget*>(sender());
    mainPopupMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TYorraClockMainForm::TateyokoShineSpeedButtonClick() {
    PlaySound(s_.Ini.OpenWindowWavFileName());
    auto* button = static_cast<QWidget*>(sender());
    tateyokoPopupMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void TYorraClockMainForm::LayoutMenuItemClick(int mode) {
    RestoreApplication();
    PlaySound(s_.Ini.ClickWavFileName());
    ApplyLayout(mode);
}

void TYorraClockMainForm::ApplyLayout(int mode) {
    // The tray icon is dropped here and made again at the end, after the window has its new
    // geometry.
    trayIcon_.reset();
    const int previous = windowMode_;
    // placing_ keeps KeepPlace and the tall-mode resize handling out while the layout moves the
    // window; replacements_ restarts the count of corrections.
    placing_ = true;
    replacements_ = 0;
    // Sizes are unlocked and a collapsed band is expanded before anything is resized.
    UnlockSize();
    collapsed_ = false;
    kieruContents_->show();
    paramPanel_->show();
    yoteiHyouListBox_->show();
    setMinimumHeight(0);

    int bandWidth = width();
    if (IsDocked(mode)) {
        // The floating position is stored only when leaving a floating mode, because a docked
        // window's place is its band.
        if (!IsDocked(previous))
            StoreWindowPosition();
        maxInfoCalc_.SetMaxSizeY(DockedBandHeight);
        maxInfoCalc_.SetMaxAlign(mode == wmDockTop ? maTop : maBottom);
        try {
            // The band spans the work area's width; with no monitor to ask, the current width is
            // used, but at least ParamPanelWidth.
            maxInfoCalc_.Maximise();
            bandWidth = maxInfoCalc_.GetMonitorRects().Work.Width();
        } catch (const std::exception&) {
            bandWidth = std::max(width(), ParamPanelWidth);
        }
    } else {
        if (monitorTarget_->WindowState() == TFormWindowState::wsMaximized)
            monitorTarget_->Restore();
        // Width 0 is passed because the floating layout's size does not depend on a band width.
        const TMainLayout l = ComputeMainLayout(mode, 0);
        resize(l.clientWidth, l.clientHeight);
        // The stored position is taken back only when leaving a docked mode or on the first
        // layout; otherwise the window stays where it floats.
        if (IsDocked(previous) || !layoutApplied_) {
            // Fitted after sizing: a stored position near an edge is pulled in whole.
            move(s_.Ini.WindowLeft(), s_.Ini.WindowTop());
            try {
                maxInfoCalc_.FitToWorkArea();
            } catch (const std::exception&) {
                // No monitor to ask: the stored position stands.
            }
        }
    }

    // Placed for the final width: the band width when docked, the resized width otherwise.
    const TMainLayout l = ComputeMainLayout(mode, bandWidth);
    paramPanel_->setGeometry(ToQRect(l.paramPanel));
    kieruPanel_->setGeometry(ToQRect(l.kieruPanel));
    yoteiHyouListBox_->setGeometry(ToQRect(l.list));
    yoteiHyouListBox_->SetColumns(l.columns);
    kieruCaption_->setText(SymbolGlyph(l.kieruCaption));
    kieruPanel_->setToolTip(QString::fromStdString(l.kieruHint));
    windowMode_ = mode;
    layoutApplied_ = true;
    // Locked once the pieces are placed; placing_ then drops, so later moves by the window system
    // are corrected again.
    LockSize();
    placing_ = false;
    UpdateKieruPanelColour(); // painted in its colour from the first show on
    PlaceAreaComboBox();
    RecreateTrayIcon();
    emit LayoutApplied(mode);
}

// A position that cannot be stored is reported; the layout goes on all the same.
void TYorraClockMainForm::StoreWindowPosition() {
    try {
        s_.Ini.SetWindowLeft(x());
        s_.Ini.SetWindowTop(y());
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

void TYorraClockMainForm::ReportError(const std::exception& error) {
    ShowError(s_.Ini, s_.Messages, s_.Paths.ProgramFolder(), this, error);
}

void TYorraClockMainForm::KieruPanelDblClick() {
    // Only a docked band collapses; a double click on a floating window's strip does nothing.
    if (!IsDocked(windowMode_))
        return;
    PlaySound(s_.Ini.ClickWavFileName());
    // A second double click expands the band by applying its layout again.
    if (collapsed_) {
        ApplyLayout(windowMode_);
        return;
    }
    collapsed_ = true;
    kieruContents_->hide();
    yoteiHyouListBox_->hide();
    paramPanel_->hide();
    // The collapsed layout keeps only the title strip, and KieruPanelCollapsedHeight sets the
    // band's height.
    const TMainLayout l = ComputeMainLayout(windowMode_, width(), true);
    kieruPanel_->setGeometry(ToQRect(l.kieruPanel));
    maxInfoCalc_.SetMaxSizeY(KieruPanelCollapsedHeight);
    placing_ = true;
    UnlockSize();
    try {
        // If re-maximising fails, the band stays where it is with its contents hidden.
        maxInfoCalc_.Remaximise();
    } catch (const std::exception&) {
    }
    LockSize();
    placing_ = false;
}

void TYorraClockMainForm::UnlockSize() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TYorraClockMainForm::LockSize() {
    // A window manager neither resizes nor maximises a window whose least and largest sizes
    // are the same.
    if (windowMode_ == wmTall) {
        // Tall mode fixes only the width. The height may shrink down to the two strips, and
        // resizeEvent fits the list to the new height.
        setFixedWidth(width());
        setMinimumHeight(KieruPanelHeight + ParamPanelHeight);
    } else {
        setFixedSize(size());
    }
}

void TYorraClockMainForm::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    KeepPlaceLater();
}

void TYorraClockMainForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (layoutApplied_ && windowMode_ == wmTall && !placing_) {
        // The tall window changes only its height; the list follows.
        const TMainLayout l = ComputeMainLayout(wmTall, 0, false, height());
        yoteiHyouListBox_->setGeometry(ToQRect(l.list));
    }
    KeepPlaceLater();
}

void TYorraClockMainForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        KeepPlaceLater();
}

void TYorraClockMainForm::KeepPlaceLater() {
    // At most one pending KeepPlace at a time, and none before the first layout, during placing or
    // once closing has begun.
    if (layoutApplied_ && !placing_ && !closing_ && !keepPlaceTimer_.isActive())
        keepPlaceTimer_.start();
}

void TYorraClockMainForm::KeepPlace() {
    // A minimised window is not corrected; the state change back from it schedules another pass.
    if (placing_ || closing_ || isMinimized())
        return;
    // Set for the whole pass, so the form's own moves below do not schedule another pass.
    placing_ = true;
    bool moved = false;
    QWindow* window = windowHandle();
    if (window && window->geometry() != geometry()) {
        // While a window manager takes a new window in, the window system may report a
        // passing place (its frame still at 0, 0) and then move it silently where it was
        // asked to be: Qt then places popups from that stale place. Asking for the place
        // again brings the true one back.
        window->setGeometry(geometry());
        moved = true;
    }
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // The program's own docking never uses the window system's maximised state.
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        moved = true;
    }
    if (IsDocked(windowMode_)) {
        try {
            const TMonitorRects rects = maxInfoCalc_.GetMonitorRects();
            TMaxSizeQuery q;
            maxInfoCalc_.AnswerMaxInfo(q);
            // The band in screen coordinates: the monitor's top-left corner plus the offsets and
            // size that the max-info query gives.
            const QRect band(rects.Mon.left + q.maxX, rects.Mon.top + q.maxY, q.maxWidth,
                             q.maxHeight);
            // At most 20 consecutive passes re-maximise, so a window manager that keeps moving the
            // band is not answered without end; a pass that changes nothing resets the count.
            if (geometry() != band && replacements_ < 20) {
                UnlockSize();
                maxInfoCalc_.Maximise();
                LockSize();
                moved = true;
            }
        } catch (const std::exception&) {
            // No monitor to ask: the band stays where it is.
        }
    } else if (windowMode_ == wmWide && size() != QSize(2 * ParamPanelWidth, DockedBandHeight)) {
        resize(2 * ParamPanelWidth, DockedBandHeight);
        moved = true;
    }
    // Counts consecutive passes that corrected something; ApplyLayout also resets it to 0.
    replacements_ = moved ? replacements_ + 1 : 0;
    placing_ = false;
}

void TYorraClockMainForm::RecreateTrayIcon() {
    try {
        trayIcon_ = std::make_unique<TTrayIcon>(this);
    } catch (const std::exception&) {
        return; // too many icons: the program goes on without one
    }
    trayIcon_->SetTipHelp(Title);
    trayIcon_->SetRBPopupMenu(mainPopupMenu_);
    // Only the left button acts here; the right button opens the main menu set just above.
    trayIcon_->SetOnMouseUp([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
        if (button != Qt::LeftButton)
            return;
        RestoreApplication();
        if (s_.Foreground) {
            // With a foreground service the whole application is brought forward; otherwise the
            // window is raised and activated unless it is active already.
            BringApplicationToFront(*s_.Foreground, this);
        } else if (!isActiveWindow()) {
            raise();
            activateWindow();
        }
    });
    trayIcon_->SetVisible(true);
}

void TYorraClockMainForm::PlaceAreaComboBox() {
    // The box covers the top of the list, at least 120 wide and at most ParamPanelWidth; a list 80
    // wide gives 120 when ParamPanelWidth allows it.
    areaComboBox_->setGeometry(yoteiHyouListBox_->x(), yoteiHyouListBox_->y(),
                               std::min(ParamPanelWidth, std::max(120, yoteiHyouListBox_->width())),
                               20);
}

void TYorraClockMainForm::YoteiHyouListBoxClick(int index) {
    // The viewport repaints at once so the click shows, whatever the engine answers.
    yoteiHyouListBox_->viewport()->update();
    switch (dueList_->Click(index)) {
    case TDueListClick::ShowAreaChooser:
        PlaySound(s_.Ini.OpenWindowWavFileName());
        PlaceAreaComboBox();
        areaComboBox_->show();
        areaComboBox_->raise();
        // The drop-down opens only when there are areas to choose; an empty box is shown without
        // it.
        if (areaComboBox_->count() > 0) {
            areaComboBox_->setFocus();
            areaComboBox_->showPopup();
        }
        break;
    case TDueListClick::OpenMoonGate:
        OpenWindow(TWindowCommand::MoonGate);
        break;
    case TDueListClick::OpenPrice:
        OpenWindow(TWindowCommand::Price);
        break;
    case TDueListClick::None:
        break;
    }
}

void TYorraClockMainForm::AreaComboBoxSelect(int index) {
    PlaySound(s_.Ini.ClickWavFileName());
    const std::string area = areaComboBox_->itemText(index).toStdString();
    try {
        // A failed store is reported, and the area still applies to the list for this run.
        s_.Ini.SetAreaName(area);
    } catch (const std::exception& e) {
        ReportError(e);
    }
    dueList_->SelectArea(area);
    yoteiHyouListBox_->LinesChanged();
    areaComboBox_->hide();
}

void TYorraClockMainForm::ShowBackPicture(std::string_view name) {
    shownPictureName_ = name;
    currentPicture_ = FromStd(name);
    // A missing picture keeps the one shown; the name counts as shown all the same.
    const QPixmap picture =
        s_.LoadPicture(QString::fromStdString(s_.Paths.ProgramFolder()) + currentPicture_);
    if (!picture.isNull())
        backImage_->setPixmap(picture);
}

void TYorraClockMainForm::RefreshList(const TYorraTimeInfo& t) {
    // Repaints only when the engine reports that the list changed.
    if (RefreshDueListAndRing(*dueList_, s_.Ini, t.MinuteOfDay, t.CorrectedTime))
        yoteiHyouListBox_->LinesChanged();
}

void TYorraClockMainForm::UpdateTaskButtons() {
    // Same order as taskButtons_: Memo, Address, Map, ScreenShot, Schedule.
    const std::array<bool, 5> flags = {s_.FormVisible.Memo, s_.FormVisible.Address,
                                       s_.FormVisible.Map, s_.FormVisible.ScreenShot,
                                       s_.FormVisible.Schedule};
    for (std::size_t i = 0; i < taskButtons_.size(); ++i) {
        TShineSpeedButton* b = taskButtons_[i];
        if (b->isHidden() && flags[i]) {
            // A newly opened window's button joins at the right of those already shown.
            taskLayout_->removeWidget(b);
            taskLayout_->addWidget(b);
        }
        // When isHidden equals the flag, the button is in the wrong state; only then is setVisible
        // called, which avoids needless relayouts.
        if (b->isHidden() == flags[i])
            b->setVisible(flags[i]);
    }
}

void TYorraClockMainForm::UpdateKieruPanelColour() {
    const bool active = isActiveWindow();
    // The palette is set only when the active state changes; kieruColoured_ makes the first call
    // set it regardless.
    if (kieruColoured_ && active == kieruActive_)
        return;
    kieruActive_ = active;
    kieruColoured_ = true;
    // The strip's paint handler in eventFilter fills the strip with this Window colour.
    const TCaptionColours c = CaptionColours(QApplication::palette(), active);
    QPalette p = kieruPanel_->palette();
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.text);
    kieruPanel_->setPalette(p);
}

void TYorraClockMainForm::ViewTimerTimer() {
    // Game time from the injected clock and the stored correction, computed on every tick.
    const TYorraTimeInfo t = ComputeYorraTime(s_.Clock.Now(), s_.Ini.PlusYooraMin());
    s_.MoonGate.SetIndex(t.MoonGateIndex);
    s_.Price.SetIndex(t.PriceIndex);
    // The picture is swapped only when its name changes, so a missing file is not reloaded on
    // every tick.
    if (shownPictureName_ != t.BackPictureName)
        ShowBackPicture(t.BackPictureName);
    // The flag is cleared before rebuilding, so a flag set again during the rebuild is seen on the
    // next tick.
    if (s_.EditedCheck.Edited) {
        s_.EditedCheck.Edited = false;
        RebuildList();
    }
    // The whole clock buffer is compared byte for byte; the caption shows its first five
    // characters, and the list refreshes only on such a change, not on every 50 ms tick.
    if (std::memcmp(shownClock_.data(), t.ClockTextBuffer.data(), shownClock_.size()) != 0) {
        shownClock_ = t.ClockTextBuffer;
        timeSettingButton_->SetCaption(QString::fromLatin1(t.ClockTextBuffer.data(), 5));
        RefreshList(t);
    }
    UpdateTaskButtons();
    UpdateKieruPanelColour();
    if (QWindow* window = windowHandle(); window && window->geometry() != geometry())
        KeepPlaceLater(); // the window system's idea of the place went stale
    // The open animation runs once, on the first tick after FormShow marked it pending, when the
    // layout is already in place.
    if (openAnimationPending_) {
        openAnimationPending_ = false;
        ZoomInWindow(this);
    }
}

bool TYorraClockMainForm::eventFilter(QObject* watched, QEvent* e) {
    // Closing the drop-down, with or without a choice, hides the box; returning false lets the
    // view hide as well.
    if (areaComboBox_ && watched == areaComboBox_->view() && e->type() == QEvent::Hide) {
        areaComboBox_->hide();
        return false;
    }
    if (watched != kieruPanel_)
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::Paint: {
        QPainter painter(kieruPanel_);
        // The fill comes first; returning false lets the strip's own painting and its children
        // follow.
        painter.fillRect(kieruPanel_->rect(), kieruPanel_->palette().color(QPalette::Window));
        return false;
    }
    case QEvent::MouseButtonDblClick:
        KieruPanelDblClick();
        return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Only the free-floating layouts move by their title strip.
        dragging_ = m->button() == Qt::LeftButton && !IsDocked(windowMode_);
        // The offset from the window's top-left corner to the cursor, kept for the whole drag.
        dragOffset_ = m->globalPosition().toPoint() - pos();
        // The press is consumed only when a drag starts.
        return dragging_;
    }
    case QEvent::MouseMove: {
        if (!dragging_)
            return false;
        const QPoint target =
            static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - dragOffset_;
        QPoint snapped = target;
        try {
            const TMonitorRect work = maxInfoCalc_.GetMonitorRects().Work;
            // The target is snapped to the work area's edges; with no monitor to ask, the window
            // follows the cursor unsnapped.
            const TSnapPoint p = SnapToEdges(target.x(), target.y(), width(), height(), work.left,
                                             work.top, work.right, work.bottom);
            snapped = {p.x, p.y};
        } catch (const std::exception&) {
        }
        move(snapped);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Returning false lets the release reach its usual handlers as well.
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

void TYorraClockMainForm::closeEvent(QCloseEvent* e) {
    // closing_ is set once and never cleared, so any later close request is accepted at once
    // without repeating the steps below.
    if (closing_) {
        e->accept();
        return;
    }
    closing_ = true;
    // The timers stop first, so no tick or hot key runs on a closing window.
    viewTimer_.stop();
    hotKeyTimer_.stop();
    // Only what the window has taken up: before its first layout it holds none of its own.
    if (layoutApplied_) {
        // Only a floating window's position is stored, because a docked band's place follows from
        // its mode.
        if (!IsDocked(windowMode_))
            StoreWindowPosition();
        try {
            // A mode that cannot be stored is reported, and the close goes on.
            s_.Ini.SetWindowMode(windowMode_);
        } catch (const std::exception& e) {
            ReportError(e);
        }
    }
    if (s_.Windows)
        s_.Windows->CloseAllQuietly();
    trayIcon_.reset();
    PlaySound(s_.Ini.OkWavFileName());
    ZoomOutWindow(this);
    e->accept();
}
