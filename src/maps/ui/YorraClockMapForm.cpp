/*
 * Builds and runs the map window: two toolbars, continent and area tab bars, a guide panel holding
 * a small overview view and a checklist, edge buttons that lead to neighbouring areas, and a
 * status bar. Choosing a tab, a neighbour entry or a memo all end in LoadArea, which loads the
 * area's bitmap into view1_ and then its grid and labels; the caller then scrolls to a stored
 * centre. The filling_ flag is set while tab bars and the guide list are refilled or selected in
 * code, so their change signals do not reload the map partway through. Label and point modes and
 * the mouse tool are kept in step with the tool buttons through the view's change callbacks, and
 * the popup menu copies those buttons each time it opens. showEvent opens the memo named by the
 * last request, and OpenMapWindow sets that request and reshows the window.
 */
#include "maps/ui/YorraClockMapForm.h"

#include "album/ui/YorraClockScreenShotRectDlg.h"
#include "core/TextCase.h"
#include "maps/MDBmpFile.h"
#include "maps/MDJpeg.h"
#include "maps/ui/MDBitmapQImage.h"
#include "maps/ui/MDImageViewLayers.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "memo/MemoTables.h"
#include "shell/ui/ProgramFonts.h"
#include "shell/ui/ShineSpeedButton.h"
#include "shell/ui/WindowShape.h"
#include "storage/NumberedFreePath.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <filesystem>

namespace {

// Converts between std::string and QString; Qt's fromStdString and toStdString both treat the
// std::string as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QString& text) {
    return text.toStdString();
}

// Turns a list string into tab or item texts, one QString per entry that SplitListLines gives.
QStringList Lines(const std::string& list) {
    QStringList lines;
    for (const std::string& line : SplitListLines(list))
        lines << Q(line);
    return lines;
}

} // namespace

// All widgets are built before the tab bars are filled. The first continent's areas are listed,
// but no map loads here: filling_ keeps the tab signals from reaching AreaTabChange. The map first
// comes in when showEvent calls OpenOnMemo.
TYorraClockMapForm::TYorraClockMapForm(TProgramServices& services, QWidget* parent)
    : QDialog(parent), s_(services), mapClientDataSet_(MemoTableFields()) {
    setObjectName("YorraClockMapForm");
    setWindowTitle(QStringLiteral("地図みえみえ"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    BuildControls();
    resize(900, 680);
    setMinimumSize(730, 600);
    // Starting state for RestoreFromMinimized, in case the window is minimized before changeEvent
    // records any other state.
    lastWindowState_ = windowState();

    FillContinentTabs();
    if (continentTabs_->count() > 0)
        FillAreaTabs(continentTabs_->tabText(0));
}

TYorraClockMapForm::~TYorraClockMapForm() = default;

// Appends an auto-raise button to the bar's row layout. The bar must already have a layout, as
// makeBar gives it.
QToolButton* TYorraClockMapForm::AddToolButton(QWidget* bar, const char* name,
                                               const QString& caption, bool checkable) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->layout()->addWidget(button);
    return button;
}

// Makes one edge button. side indexes the three tables, which list top, bottom, left and right in
// that order. Outer buttons shade white to cyan and inner ones green to yellow, and the shading
// runs vertically on the left and right buttons. For top and bottom buttons *text is not written,
// so the caller's pointer keeps its old value; RefreshNeighbourButtons skips a null label.
TShineSpeedButton* TYorraClockMapForm::MakeEdgeButton(TSide side, bool outer, QLabel** text) {
    static const char* const outerNames[] = {
        "TopAreaMoveShineSpeedButton", "BottomAreaMoveShineSpeedButton",
        "LeftAreaMoveShineSpeedButton", "RightAreaMoveShineSpeedButton"};
    static const char* const innerNames[] = {
        "TopAreaShineSpeedButton", "BottomAreaShineSpeedButton", "LeftAreaShineSpeedButton",
        "RightAreaShineSpeedButton"};
    static const char* const arrows[] = {"↑", "↓", "←", "→"};
    auto* button = new TShineSpeedButton(this);
    button->setObjectName(outer ? outerNames[side] : innerNames[side]);
    button->SetCaption(QString::fromUtf8(arrows[side]));
    button->setFont(PGothicFont(12));
    TShineBtnColors colors = button->Colors();
    colors.Color = outer ? TShineRgb{255, 255, 255} : TShineRgb{0, 255, 0};
    colors.GradColor = outer ? TShineRgb{0, 255, 255} : TShineRgb{255, 255, 0};
    colors.Gradation = true;
    colors.GradVertical = side == sideLeft || side == sideRight;
    button->SetColors(colors);
    button->SetFrameType(TFrameType::ftFlatFrame);
    const bool upright = side == sideLeft || side == sideRight;
    // Left and right strips are 16 pixels wide and stretch down. Their own caption is made fully
    // transparent, and a centred label filling the button shows the text instead. That label lets
    // mouse presses through, so clicks still reach the button.
    if (upright) {
        button->setFixedWidth(16);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        // The flat button writes one line; the upright text is drawn by a label over it.
        button->SetFontColor(QColor(0, 0, 0, 0));
        *text = new QLabel(button);
        (*text)->setAlignment(Qt::AlignCenter);
        (*text)->setFont(PGothicFont(12));
        (*text)->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* fill = new QVBoxLayout(button);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(*text);
    } else {
        button->setFixedHeight(16);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The list is read when the click happens, so the menu reflects whatever ReadNeighbours stored
    // last. An empty list opens nothing, and ShowNeighbourMenu also ignores lists of three or
    // fewer entries.
    connect(button, &TShineSpeedButton::OnClick, this, [this, side, outer] {
        const std::vector<std::string>& list = edges_[side].List;
        if (!list.empty())
            ShowNeighbourMenu(list, QCursor::pos(), outer);
    });
    return button;
}

// Lays the window out top to bottom: ToolBar1, ToolBar2, the continent tabs, the area tabs, then a
// row with the guide toggle, the guide panel and the map column, and last the status bar. After
// that it links the overview, builds the popup menu and wires the signals. Later steps rely on
// earlier ones; for example, the menu items point at toolbar buttons and the view callbacks write
// to the status labels.
void TYorraClockMapForm::BuildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto makeBar = [this](const char* name) {
        auto* bar = new QWidget(this);
        bar->setObjectName(name);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(2, 1, 2, 1);
        row->setSpacing(2);
        return bar;
    };
    QWidget* toolBar1 = makeBar("ToolBar1");
    zentai_ = AddToolButton(toolBar1, "ZentaiToolButton", QStringLiteral("全体"), true);
    jissun_ = AddToolButton(toolBar1, "JissunToolButton", QStringLiteral("実寸"), true);
    QToolButton* zoomIn =
        AddToolButton(toolBar1, "ZoomInToolButton", QStringLiteral("大きく"), false);
    QToolButton* zoomOut =
        AddToolButton(toolBar1, "ZoomOutToolButton", QStringLiteral("小さく"), false);
    rectCopy_ =
        AddToolButton(toolBar1, "RectCopyToolButton", QStringLiteral("ちょっきんｺﾋﾟｰ"), true);
    // rectCopy_ starts hidden. Its menu item is hidden too, because PopupMenuShow copies each
    // button's hidden state.
    rectCopy_->setVisible(false);
    QToolButton* desktopCopy =
        AddToolButton(toolBar1, "FileDesktopCopyToolButton", QStringLiteral("机の上にｺﾋﾟｰ"), false);
    QToolButton* closeButton =
        AddToolButton(toolBar1, "CloseToolButton", QStringLiteral("おわったよ"), false);
    static_cast<QHBoxLayout*>(toolBar1->layout())->addStretch();
    root->addWidget(toolBar1);

    toolBar2_ = makeBar("ToolBar2");
    labelEdit_ = AddToolButton(toolBar2_, "LabelEditToolButton", QStringLiteral("ﾗﾍﾞﾙ貼り"), true);
    labelDel_ = AddToolButton(toolBar2_, "LabelDelToolButton", QStringLiteral("ﾗﾍﾞﾙ消し"), false);
    pointEdit_ = AddToolButton(toolBar2_, "PointEditToolButton", QStringLiteral("点貼り"), true);
    pointDel_ = AddToolButton(toolBar2_, "PointDelToolButton", QStringLiteral("点消し"), false);
    getXY_ = AddToolButton(toolBar2_, "GetXYToolButton", QStringLiteral("座標取得"), true);
    // getXY_ appears only after MapGetXYUnlockClicks mouse presses on ToolBar2, which eventFilter
    // counts through the filter installed below.
    getXY_->setVisible(false);
    static_cast<QHBoxLayout*>(toolBar2_->layout())->addStretch();
    toolBar2_->setMinimumHeight(24);
    toolBar2_->installEventFilter(this);
    root->addWidget(toolBar2_);

    continentTabs_ = new QTabBar(this);
    continentTabs_->setObjectName("MapContinentTabControl");
    continentTabs_->setExpanding(false);
    root->addWidget(continentTabs_);
    areaTabs_ = new QTabBar(this);
    areaTabs_->setObjectName("MapAreaTabControl");
    areaTabs_->setExpanding(false);
    areaTabs_->setShape(QTabBar::TriangularNorth);
    root->addWidget(areaTabs_);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    root->addLayout(body, 1);

    auto* groupCheck = new QToolButton(this);
    groupCheck->setObjectName("GroupCheckPanel");
    groupCheck->setArrowType(Qt::LeftArrow);
    groupCheck->setFixedWidth(16);
    groupCheck->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    groupCheck->setAutoRaise(true);
    body->addWidget(groupCheck);

    guidePanel_ = new QWidget(this);
    guidePanel_->setObjectName("GuidePanel");
    guidePanel_->setFixedWidth(225);
    auto* guideColumn = new QVBoxLayout(guidePanel_);
    guideColumn->setContentsMargins(1, 1, 1, 1);
    // The overview is a fixed 223-pixel square. With the panel's 1-pixel margins it fills the
    // panel's 225-pixel width exactly: 1 + 223 + 1 = 225.
    view2_ = new TMDImageViewScrollBox(guidePanel_);
    view2_->setObjectName("MDImageViewScrollBox2");
    view2_->setFixedSize(223, 223);
    guideColumn->addWidget(view2_);
    guideList_ = new QListWidget(guidePanel_);
    guideList_->setObjectName("GroupGuideCheckListBox");
    guideList_->setStyleSheet("QListWidget { background: rgb(255, 255, 224); }");
    guideColumn->addWidget(guideList_, 1);
    body->addWidget(guidePanel_);

    // The map with its edge strips: outer strips at the edges, inner ones next to the map.
    auto* mapColumn = new QVBoxLayout;
    mapColumn->setSpacing(0);
    body->addLayout(mapColumn, 1);
    // Both buttons for every side are made first and placed afterwards. Outer buttons go before
    // inner ones on the top and left and after them on the bottom and right, so each inner strip
    // touches the map.
    for (int side = 0; side < 4; ++side) {
        edges_[side].Outer = MakeEdgeButton(TSide(side), true, &edges_[side].OuterText);
        edges_[side].Inner = MakeEdgeButton(TSide(side), false, &edges_[side].InnerText);
    }
    mapColumn->addWidget(edges_[sideTop].Outer);
    mapColumn->addWidget(edges_[sideTop].Inner);
    auto* mapRow = new QHBoxLayout;
    mapRow->setSpacing(0);
    mapColumn->addLayout(mapRow, 1);
    mapColumn->addWidget(edges_[sideBottom].Inner);
    mapColumn->addWidget(edges_[sideBottom].Outer);
    mapRow->addWidget(edges_[sideLeft].Outer);
    mapRow->addWidget(edges_[sideLeft].Inner);
    view1_ = new TMDImageViewScrollBox(this);
    view1_->setObjectName("MDImageViewScrollBox1");
    view1_->setFont(PGothicFont(11));
    view1_->SetMessageBox(&s_.Messages);
    mapRow->addWidget(view1_, 1);
    mapRow->addWidget(edges_[sideRight].Inner);
    mapRow->addWidget(edges_[sideRight].Outer);
    // Every edge starts hidden. RefreshNeighbourButtons shows only those that get text.
    for (const TEdge& edge : edges_) {
        edge.Outer->setVisible(false);
        edge.Inner->setVisible(false);
    }

    // The error label is a child of the map's viewport, so it lies over the picture.
    // ShowPictureError and the viewport resize filter keep it at the viewport's size less an
    // 8-pixel margin.
    pictureMessage_ = new QLabel(view1_->viewport());
    pictureMessage_->setObjectName("MapPictureMessageLabel");
    pictureMessage_->setWordWrap(true);
    pictureMessage_->setAlignment(Qt::AlignCenter);
    pictureMessage_->setStyleSheet("QLabel { color: rgb(160, 0, 0); background: white; }");
    pictureMessage_->setVisible(false);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar1");
    statusBar->setSizeGripEnabled(true);
    statusGrid_ = new QLabel(statusBar);
    statusGrid_->setObjectName("StatusBar1Panel0");
    statusGrid_->setFixedWidth(200);
    statusCaption_ = new QLabel(statusBar);
    statusCaption_->setObjectName("StatusBar1Panel1");
    statusCaption_->setFixedWidth(400);
    statusBar->addWidget(statusGrid_);
    statusBar->addWidget(statusCaption_);
    root->addWidget(statusBar);

    // The overview follows the large view.
    view2_->SetImageMouseTool(mtmSynchroRect);
    view2_->SetImageZoomMode(izmWholeDisp);
    view2_->SetSynchroImageZoom(20);
    view2_->SetMessageBox(&s_.Messages);
    view2_->SetSynchroMDImageViewScrollBox(view1_);

    mapPopupMenu_ = new QMenu(this);
    mapPopupMenu_->setObjectName("MapPopupMenu");
    // Each action stores its button in data() and clicks that button when triggered, so the menu
    // and the toolbar run the same handler. PopupMenuShow reads data() back to copy the button's
    // visible, enabled and checked state.
    auto item = [this](const QString& caption, QToolButton* button) {
        QAction* action = mapPopupMenu_->addAction(caption);
        action->setCheckable(button->isCheckable());
        action->setData(QVariant::fromValue(static_cast<QObject*>(button)));
        connect(action, &QAction::triggered, button, [button] { button->click(); });
    };
    item(QStringLiteral("全体"), zentai_);
    item(QStringLiteral("実寸"), jissun_);
    item(QStringLiteral("大きく"), zoomIn);
    item(QStringLiteral("小さく"), zoomOut);
    mapPopupMenu_->addSeparator();
    item(QStringLiteral("ﾗﾍﾞﾙ貼り"), labelEdit_);
    item(QStringLiteral("ﾗﾍﾞﾙ消し"), labelDel_);
    item(QStringLiteral("点貼り"), pointEdit_);
    item(QStringLiteral("点消し"), pointDel_);
    mapPopupMenu_->addSeparator();
    item(QStringLiteral("机の上にコピー"), desktopCopy);
    item(QStringLiteral("ちょっきんコピー"), rectCopy_);
    item(QStringLiteral("座標取得"), getXY_);
    connect(mapPopupMenu_, &QMenu::aboutToShow, this, &TYorraClockMapForm::PopupMenuShow);
    view1_->SetPopupMenu(mapPopupMenu_);

    areaPopupMenu_ = new QMenu(this);
    areaPopupMenu_->setObjectName("AreaPopupMenu");

    // Both tab handlers ignore changes while filling_ is set. Refilling a bar or selecting through
    // SelectTab therefore never reloads the map by itself.
    connect(continentTabs_, &QTabBar::currentChanged, this, [this] {
        if (!filling_)
            ContinentTabChange();
    });
    connect(areaTabs_, &QTabBar::currentChanged, this, [this] {
        if (!filling_)
            AreaTabChange();
    });
    // zentai_ and jissun_ first put the view back on the scroll tool and then change the zoom.
    // Their checked states are set in UpdateZoomButtons from the view's mode and zoom.
    connect(zentai_, &QToolButton::clicked, this, [this] {
        view1_->SetImageMouseTool(mtmMouseMove);
        view1_->SetImageZoomMode(izmWholeDisp);
        PlaySound(s_.Ini.ClickWavFileName());
    });
    connect(jissun_, &QToolButton::clicked, this, [this] {
        view1_->SetImageMouseTool(mtmMouseMove);
        view1_->SetImageZoom(100);
        PlaySound(s_.Ini.ClickWavFileName());
    });
    connect(zoomIn, &QToolButton::clicked, this, [this] {
        view1_->SetImageMouseTool(mtmMouseMove);
        ZoomIn();
    });
    connect(zoomOut, &QToolButton::clicked, this, [this] {
        view1_->SetImageMouseTool(mtmMouseMove);
        ZoomOut();
    });
    connect(desktopCopy, &QToolButton::clicked, this, &TYorraClockMapForm::FileDesktopCopyClick);
    // Toggles between the rectangle tool and the scroll tool. The result of a drag arrives in
    // ImageRect.
    connect(rectCopy_, &QToolButton::clicked, this, [this] {
        PlaySound(s_.Ini.ClickWavFileName());
        view1_->SetImageMouseTool(view1_->ImageMouseTool() == mtmMouseRect ? mtmMouseMove
                                                                           : mtmMouseRect);
    });
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    connect(labelEdit_, &QToolButton::clicked, this, &TYorraClockMapForm::LabelEditClick);
    connect(pointEdit_, &QToolButton::clicked, this, &TYorraClockMapForm::PointEditClick);
    connect(getXY_, &QToolButton::clicked, this, &TYorraClockMapForm::GetXYClick);
    // Removal uses the same place callbacks as placing, with an empty area name and 0, 0. The grid
    // and labels are then reloaded.
    connect(labelDel_, &QToolButton::clicked, this, [this] { RemovePlacement(OnMapLabelPlace); });
    connect(pointDel_, &QToolButton::clicked, this, [this] { RemovePlacement(OnMapPointPlace); });
    // The arrow points left while the guide panel is shown and right while it is hidden.
    connect(groupCheck, &QToolButton::clicked, this, [this, groupCheck] {
        PlaySound(s_.Ini.ClickWavFileName());
        guidePanel_->setVisible(!guidePanel_->isVisible());
        groupCheck->setArrowType(guidePanel_->isVisible() ? Qt::LeftArrow : Qt::RightArrow);
    });
    connect(guideList_, &QListWidget::itemChanged, this, &TYorraClockMapForm::GuideItemChanged);

    // The tool and zoom callbacks keep the toolbar's checked states matching the view. The cut-out
    // bitmap passed to OnImageRect lives only during the call, so ImageRect uses it before
    // returning.
    view1_->OnImageMouseToolChenge = [this](TMDImageViewScrollBox*, TImageMouseTool tool) {
        UpdateToolButtons(tool);
    };
    view1_->OnImageZoomChenge = [this](TMDImageViewScrollBox*, int zoom, TImageZoomMode mode) {
        UpdateZoomButtons(mode, zoom);
    };
    view1_->OnImageClick = [this](TMDImageViewScrollBox*, TImageMouseTool, int x, int y) {
        ImageClick(x, y);
    };
    view1_->OnImageRect = [this](TMDImageViewScrollBox*, TImageMouseTool, int, int, int, int,
                                 const TMDBitmap& bitmap) { ImageRect(bitmap); };
    // Shows the grid cell under the mouse, worked from picture coordinates x and y, in the form
    // Index(3,5).
    view1_->OnImageMouseMove = [this](TMDImageViewScrollBox*, Qt::KeyboardModifiers, int x, int y) {
        statusGrid_->setText(QStringLiteral("Index(%1,%2)")
                                 .arg(view1_->GridSettings().GridIndexX(x))
                                 .arg(view1_->GridSettings().GridIndexY(y)));
    };
    // Wheel and resize events on the map's viewport go to eventFilter.
    view1_->viewport()->installEventFilter(this);
    // Sets the zoom buttons for the view's starting mode and zoom, since no change callback has
    // fired yet.
    UpdateZoomButtons(view1_->ImageZoomMode(), view1_->ImageZoom());
}

void TYorraClockMapForm::PlaySound(const std::string& file) const {
    s_.Ini.PlaySoundFile(file);
}

// Returns an empty string when the area bar has no tab selected (index -1).
QString TYorraClockMapForm::CurrentArea() const {
    int index = areaTabs_->currentIndex();
    return index < 0 ? QString() : areaTabs_->tabText(index);
}

// Removing tabs one at a time moves the current index, and filling_ keeps each of those moves from
// reaching ContinentTabChange. The first tab is selected, or none when the name list is empty.
// Loading the areas is left to the caller.
void TYorraClockMapForm::FillContinentTabs() {
    filling_ = true;
    while (continentTabs_->count() > 0)
        continentTabs_->removeTab(0);
    for (const QString& name : Lines(s_.Paths.GetContinentNames()))
        continentTabs_->addTab(name);
    continentTabs_->setCurrentIndex(continentTabs_->count() > 0 ? 0 : -1);
    filling_ = false;
}

// Like FillContinentTabs, this lists the areas without loading any map. Callers that need the new
// area shown call AreaTabChange or LoadArea themselves.
void TYorraClockMapForm::FillAreaTabs(const QString& continent) {
    filling_ = true;
    while (areaTabs_->count() > 0)
        areaTabs_->removeTab(0);
    for (const QString& name : Lines(s_.Paths.GetAreaNames(S(continent))))
        areaTabs_->addTab(name);
    areaTabs_->setCurrentIndex(areaTabs_->count() > 0 ? 0 : -1);
    filling_ = false;
}

// Selects the first tab whose text matches ignoring case, with filling_ set so no tab handler
// runs. Returns false and leaves the selection as it was when nothing matches.
bool TYorraClockMapForm::SelectTab(QTabBar* tabs, const QString& text) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (SameTextIgnoreCase(S(tabs->tabText(i)), S(text))) {
            filling_ = true;
            tabs->setCurrentIndex(i);
            filling_ = false;
            return true;
        }
    }
    return false;
}

// An empty text hides the label. Any other text lays it over the viewport, 8 pixels in from each
// side, and raises it above its siblings, which include the picture layers.
void TYorraClockMapForm::ShowPictureError(const QString& text) {
    pictureMessage_->setText(text);
    pictureMessage_->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        pictureMessage_->setGeometry(view1_->viewport()->rect().adjusted(8, 8, -8, -8));
        pictureMessage_->raise();
    }
}

// Loads the area's bitmap, for area A the file <map folder>A.bmp, keeping the scroll position, and
// then the area's grid and labels. On failure the labels and grid are emptied, the reason is shown
// over the view instead of in a message box, and nothing else runs. Only the first successful load
// scrolls to the area's stored position; other callers scroll afterwards themselves.
void TYorraClockMapForm::LoadArea(const QString& area, bool rebuildGuide) {
    const std::string file = s_.Paths.GetMapFolder() + S(area) + ".bmp";
    try {
        view1_->LoadImageFile(Q(file), true);
        ShowPictureError({});
    } catch (const std::exception& e) {
        // The view stays empty; tabs, edges and the rest of the window keep working.
        view1_->LabelSettings().Clear();
        // Draw follows Clear so the label overlay is rebuilt from the now-empty list.
        view1_->LabelSettings().Draw();
        view1_->GridSettings().Clear();
        view1_->GridSettings().Select(-1);
        ShowPictureError(
            QStringLiteral("「%1」の地図が見られないょ…\n%2\n%3").arg(area, Q(file), Q(e.what())));
        return;
    }
    LoadAreaGrid(s_.Paths, S(area), view1_->GridSettings());
    RefreshLabels(rebuildGuide);
    if (firstLoad_) {
        std::string continent;
        int x = 0, y = 0;
        // The position is looked up for CurrentArea(), not for the area argument; the two are the
        // same when the caller passes the current tab.
        s_.Paths.GetAreaPosition(S(CurrentArea()), continent, x, y);
        view1_->ScrollToCenter(x, y);
        firstLoad_ = false;
    }
}

// Rebuilds the current area's labels from the memo file, passing guide_ and rebuildGuide to
// RefreshMapLabels. If the read fails, the labels are emptied and a message box names the file and
// the reason. The checklist is refilled from guide_ whenever rebuildGuide is set, even after a
// failure.
void TYorraClockMapForm::RefreshLabels(bool rebuildGuide) {
    const std::string memoFile = s_.Paths.GetMemoFileName();
    try {
        RefreshMapLabels(mapClientDataSet_, memoFile, S(CurrentArea()), rebuildGuide, guide_,
                         {MemoTableFile, MemoId}, FromQFont(view1_->font(), {}),
                         view1_->LabelSettings());
    } catch (const std::exception& e) {
        view1_->LabelSettings().Clear();
        view1_->LabelSettings().Draw();
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(
            this,
            QStringLiteral("めもちょうのファイルが読めないから、ラベルは出せないょ\r\n%1\r\n%2")
                .arg(Q(memoFile), Q(e.what())),
            TMsgType::Error, TMsgButtons::Ok);
    }
    if (rebuildGuide)
        FillGuideList();
}

// filling_ keeps each setCheckState from reaching GuideItemChanged. Row i of the list matches
// guide_[i], which GuideItemChanged relies on.
void TYorraClockMapForm::FillGuideList() {
    filling_ = true;
    guideList_->clear();
    for (const TMapGuideEntry& entry : guide_) {
        auto* item = new QListWidgetItem(Q(entry.Text), guideList_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(entry.Checked ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

// Reacts only to a real change of a check box. Rows outside guide_ and signals whose state equals
// the stored one are ignored, so other item changes do not redraw. A change reloads the labels
// without rebuilding the guide.
void TYorraClockMapForm::GuideItemChanged(QListWidgetItem* item) {
    if (filling_)
        return;
    const int row = guideList_->row(item);
    if (row < 0 || row >= static_cast<int>(guide_.size()))
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (guide_[row].Checked == checked)
        return;
    guide_[row].Checked = checked;
    RefreshLabels(false);
    PlaySound(s_.Ini.ClickWavFileName());
}

// Stores each side's neighbour list for area. The buttons show the lists only after
// RefreshNeighbourButtons runs.
void TYorraClockMapForm::ReadNeighbours(const QString& area) {
    s_.Paths.GetAreaNeighbours(S(area), edges_[sideTop].List, edges_[sideBottom].List,
                               edges_[sideLeft].List, edges_[sideRight].List);
}

// For each side, a list of fewer than 4 entries hides both of its buttons. Otherwise
// SplitNeighbours gives the outer and inner texts for the current area. An empty text hides,
// disables and clears its button. Left and right buttons use VerticalCaption text, and their
// labels get each CRLF turned into one LF.
void TYorraClockMapForm::RefreshNeighbourButtons() {
    const std::string area = S(CurrentArea());
    for (int side = 0; side < 4; ++side) {
        TEdge& edge = edges_[side];
        const bool upright = side == sideLeft || side == sideRight;
        auto set = [upright](TShineSpeedButton* button, QLabel* label, const std::string& text) {
            const bool shown = !text.empty();
            button->SetHint(Q(text));
            button->SetCaption(Q(upright ? VerticalCaption(text) : text));
            if (label)
                label->setText(Q(upright ? VerticalCaption(text) : text).replace("\r\n", "\n"));
            button->setVisible(shown);
            button->setEnabled(shown);
            button->SetTransparent(!shown);
        };
        if (edge.List.size() < 4) {
            set(edge.Outer, edge.OuterText, "");
            set(edge.Inner, edge.InnerText, "");
            continue;
        }
        TMapNeighbourTexts texts = SplitNeighbours(edge.List, area);
        set(edge.Outer, edge.OuterText, texts.Outer);
        set(edge.Inner, edge.InnerText, texts.Inner);
    }
}

// Uses the same minimum of four entries as RefreshNeighbourButtons. The list is copied to
// menuEntries_ because each action, which fires later, holds only an index k that
// ChooseNeighbourEntry resolves against that copy. clear() drops the previous actions along with
// their indexes. With no taken entries nothing opens; with one, it is followed at once with no
// menu and no sound; with two or more, a menu opens at the click point.
void TYorraClockMapForm::ShowNeighbourMenu(const std::vector<std::string>& list, QPoint screenPoint,
                                           bool outer) {
    if (list.size() <= 3)
        return;
    menuEntries_ = list;
    areaPopupMenu_->clear();
    const std::vector<TMapNeighbourEntry> entries = NeighbourEntries(menuEntries_);
    const std::vector<int> taken = NeighbourMenuEntries(menuEntries_, S(CurrentArea()), outer);
    if (taken.empty())
        return;
    if (taken.size() == 1) {
        ChooseNeighbourEntry(taken.front());
        return;
    }
    for (int k : taken) {
        QAction* action = areaPopupMenu_->addAction(Q(NeighbourShownText(entries[k])));
        connect(action, &QAction::triggered, this, [this, k] { ChooseNeighbourEntry(k); });
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    areaPopupMenu_->popup(screenPoint);
}

// Switches to the entry's target area. It selects the target's continent tab and, if found,
// refills the area tabs; then it selects the target tab, loads the target and centres on
// NeighbourCentre, worked from the target's stored position x0, y0. Last it reads the target's
// neighbours and refreshes the edge buttons. SelectTab keeps the tab handlers quiet, so the map
// loads only once.
void TYorraClockMapForm::ChooseNeighbourEntry(int index) {
    const std::vector<TMapNeighbourEntry> entries = NeighbourEntries(menuEntries_);
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    const TMapNeighbourEntry entry = entries[index];
    view1_->SetImageMouseTool(mtmMouseMove);
    std::string continent;
    int x0 = 0, y0 = 0;
    s_.Paths.GetAreaPosition(entry.Target, continent, x0, y0);
    if (SelectTab(continentTabs_, Q(continent)))
        FillAreaTabs(continentTabs_->tabText(continentTabs_->currentIndex()));
    SelectTab(areaTabs_, Q(entry.Target));
    LoadArea(Q(entry.Target), true);
    TMapCentre centre = NeighbourCentre(entry, x0, y0);
    view1_->ScrollToCenter(centre.X, centre.Y);
    ReadNeighbours(Q(entry.Target));
    RefreshNeighbourButtons();
    PlaySound(s_.Ini.ClickWavFileName());
}

// Refills the area tabs quietly, then runs AreaTabChange once for the continent's first area.
void TYorraClockMapForm::ContinentTabChange() {
    view1_->SetImageMouseTool(mtmMouseMove);
    FillAreaTabs(continentTabs_->tabText(continentTabs_->currentIndex()));
    AreaTabChange();
}

// The position is read before loading. LoadArea keeps the old scroll, and the view is then centred
// on the area's stored x, y.
void TYorraClockMapForm::AreaTabChange() {
    view1_->SetImageMouseTool(mtmMouseMove);
    const QString area = CurrentArea();
    std::string continent;
    int x = 0, y = 0;
    s_.Paths.GetAreaPosition(S(area), continent, x, y);
    ReadNeighbours(area);
    RefreshNeighbourButtons();
    LoadArea(area, true);
    view1_->ScrollToCenter(x, y);
    PlaySound(s_.Ini.ClickWavFileName());
}

// Opens the area and spot of memo id in tableFile. A read error is reported and place stays
// default-constructed, and the code goes on to the Found test. When the memo is not found, the
// current area is reloaded with its neighbours and the tabs stay as they are. When it is found,
// both tabs are selected quietly, the view is set to 100 percent and the area loads centred on
// MemoPlaceCentre.
void TYorraClockMapForm::OpenOnMemo(const std::string& tableFile, int id) {
    TMapMemoPlace place;
    try {
        place = ReadMemoPlace(mapClientDataSet_, tableFile, id);
    } catch (const std::exception& e) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this,
                         QStringLiteral("めもちょうのファイルが読めないょ\r\n%1\r\n%2")
                             .arg(Q(tableFile), Q(e.what())),
                         TMsgType::Error, TMsgButtons::Ok);
    }
    if (!place.Found) {
        LoadArea(CurrentArea(), true);
        ReadNeighbours(CurrentArea());
        RefreshNeighbourButtons();
        return;
    }
    std::string continent;
    int x = 0, y = 0;
    s_.Paths.GetAreaPosition(place.Area, continent, x, y);
    if (SelectTab(continentTabs_, Q(continent)))
        FillAreaTabs(continentTabs_->tabText(continentTabs_->currentIndex()));
    SelectTab(areaTabs_, Q(place.Area));
    ReadNeighbours(CurrentArea());
    RefreshNeighbourButtons();
    // The position is read again for CurrentArea() because SelectTab may not have found
    // place.Area; x and y then belong to the area actually loaded.
    s_.Paths.GetAreaPosition(S(CurrentArea()), continent, x, y);
    // The old picture is cleared and the zoom set to 100 before loading, so the memo's area opens
    // at 100 percent.
    view1_->ClearImage();
    view1_->SetImageZoom(100);
    LoadArea(CurrentArea(), true);
    TMapCentre centre = MemoPlaceCentre(place, x, y);
    view1_->ScrollToCenter(centre.X, centre.Y);
}

// MapZoomInStep gives the next zoom up, or nothing at the end of its steps; in that case neither
// the zoom nor the sound happens. ZoomOut works the same way downwards.
void TYorraClockMapForm::ZoomIn() {
    if (std::optional<int> zoom = MapZoomInStep(view1_->ImageZoom())) {
        view1_->SetImageZoom(*zoom);
        PlaySound(s_.Ini.ClickWavFileName());
    }
}

void TYorraClockMapForm::ZoomOut() {
    if (std::optional<int> zoom = MapZoomOutStep(view1_->ImageZoom())) {
        view1_->SetImageZoom(*zoom);
        PlaySound(s_.Ini.ClickWavFileName());
    }
}

// A click while label mode is already on with the click tool turns both modes off and goes back to
// scrolling. Any other click sets label mode, clears point mode and picks the click tool.
// PointEditClick mirrors this, so these handlers never leave both modes on.
void TYorraClockMapForm::LabelEditClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    if (labelMode_ && view1_->ImageMouseTool() == mtmMouseClick) {
        labelMode_ = pointMode_ = false;
        view1_->SetImageMouseTool(mtmMouseMove);
    } else {
        labelMode_ = true;
        pointMode_ = false;
        view1_->SetImageMouseTool(mtmMouseClick);
    }
}

void TYorraClockMapForm::PointEditClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    if (pointMode_ && view1_->ImageMouseTool() == mtmMouseClick) {
        labelMode_ = pointMode_ = false;
        view1_->SetImageMouseTool(mtmMouseMove);
    } else {
        pointMode_ = true;
        labelMode_ = false;
        view1_->SetImageMouseTool(mtmMouseClick);
    }
}

// Toggles the click tool with both modes off, so a map click goes to ImageClick's coordinate
// branch.
void TYorraClockMapForm::GetXYClick() {
    labelMode_ = pointMode_ = false;
    view1_->SetImageMouseTool(view1_->ImageMouseTool() == mtmMouseClick ? mtmMouseMove
                                                                        : mtmMouseClick);
}

// Reloads the grid for the current area and the labels from the memo file, keeping the guide list.
void TYorraClockMapForm::ReloadPlacements() {
    LoadAreaGrid(s_.Paths, S(CurrentArea()), view1_->GridSettings());
    RefreshLabels(false);
}

// notify is OnMapLabelPlace or OnMapPointPlace. With no handler set, only the reload and the sound
// happen.
void TYorraClockMapForm::RemovePlacement(const TMapPlaceEvent& notify) {
    view1_->SetImageMouseTool(mtmMouseMove);
    if (notify)
        notify(this, "", 0, 0);
    ReloadPlacements();
    PlaySound(s_.Ini.CancelWavFileName());
}

// x and y are picture coordinates from view1_. In label or point mode the matching callback gets
// the current area and the point, and the placements are reloaded to show the change. With neither
// mode on, two message boxes show the point and its grid indexes, and nothing is reloaded.
void TYorraClockMapForm::ImageClick(int x, int y) {
    if (labelMode_) {
        if (OnMapLabelPlace)
            OnMapLabelPlace(this, S(CurrentArea()), x, y);
    } else if (pointMode_) {
        if (OnMapPointPlace)
            OnMapPointPlace(this, S(CurrentArea()), x, y);
    } else {
        s_.Messages.Show(this, QStringLiteral("X: %1\r\nY: %2").arg(x).arg(y),
                         TMsgType::Information, TMsgButtons::Ok);
        s_.Messages.Show(this,
                         QStringLiteral("GridIndexX: %1\r\nGridIndexY: %2")
                             .arg(view1_->GridSettings().GridIndexX(x))
                             .arg(view1_->GridSettings().GridIndexY(y)),
                         TMsgType::Information, TMsgButtons::Ok);
        return;
    }
    ReloadPlacements();
}

// Asks first, then refuses if no map is loaded. The source is saved at full resolution with the
// grid and labels drawn on, under a numbered free name on the desktop. The painter is scoped so it
// ends before the image is converted back and saved.
void TYorraClockMapForm::FileDesktopCopyClick() {
    view1_->SetImageMouseTool(mtmMouseMove);
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         QStringLiteral("いま見えてる地図のコピーを机の上に置くけどいいかなぁ？"),
                         TMsgType::Confirmation, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    if (!view1_->HasImage()) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this, QStringLiteral("地図が出てないから、コピーできないょ"),
                         TMsgType::Warning, TMsgButtons::Ok);
        return;
    }
    const std::string path =
        NumberedFreePath(s_.Paths.GetDesktopFolder(), "地図 ～ ", S(CurrentArea()) + ".bmp");
    // Full resolution with the grid and the labels burnt in, whatever the zoom.
    const TMDBitmap& source = view1_->SourceGraphic();
    QImage image = BitmapToQImage(source).convertToFormat(QImage::Format_RGB888);
    {
        QPainter painter(&image);
        // The grid is drawn first, so the labels land on top of it.
        painter.drawPicture(0, 0, view1_->GetGridPicture());
        painter.drawPicture(0, 0, view1_->GetLabelPicture());
    }
    PutOnDesktop(path, QStringLiteral("机の上に地図のコピーを置けなかったょ"),
                 [&] { SaveBmpFile(path, QImageToBitmap(image)); });
}

// Writes a copy and says how it went: the file's name on success, the path and the reason
// when it could not be written.
void TYorraClockMapForm::PutOnDesktop(const std::string& path, const QString& failure,
                                      const std::function<void()>& write) {
    // Any std::exception thrown by write becomes the error message, together with the path and the
    // reason. On success only the file-name part of path is shown.
    try {
        write();
    } catch (const std::exception& e) {
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this, failure + QStringLiteral("\r\n%1\r\n%2").arg(Q(path), Q(e.what())),
                         TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    s_.Messages.Show(this,
                     Q(std::filesystem::path(path).filename().string()) +
                         QStringLiteral("\r\nという名前で机の上に置いたよ"),
                     TMsgType::Information, TMsgButtons::Ok);
    PlaySound(s_.Ini.OkWavFileName());
}

// Once ConfirmCutOut accepts, the graphic chosen in rectDlg_ is saved, not the bitmap argument. It
// is written as JPEG at quality 100 under a numbered free name on the desktop.
void TYorraClockMapForm::ImageRect(const TMDBitmap& bitmap) {
    view1_->SetImageMouseTool(mtmMouseMove); // every copy ends the tool
    if (!TYorraClockScreenShotRectDlg::ConfirmCutOut(rectDlg_, this, s_, bitmap))
        return;
    const std::string path = NumberedFreePath(s_.Paths.GetDesktopFolder(), "地図ちょっきん ～ ",
                                              S(CurrentArea()) + ".jpg");
    PutOnDesktop(path, QStringLiteral("机の上にちょっきんした地図を置けなかったょ"),
                 [&] { SaveJpegFile(path, rectDlg_->ChosenGraphic(), 100); });
}

// MapToolButtonStates gives an optional checked state for each button. An empty one leaves that
// button as it is, so a tool change touches only the buttons it decides.
void TYorraClockMapForm::UpdateToolButtons(TImageMouseTool tool) {
    TMapToolButtonStates states = MapToolButtonStates(tool, labelMode_, pointMode_);
    auto apply = [](QToolButton* button, const std::optional<bool>& down) {
        if (down)
            button->setChecked(*down);
    };
    apply(rectCopy_, states.RectCopy);
    apply(labelEdit_, states.LabelEdit);
    apply(pointEdit_, states.PointEdit);
    apply(getXY_, states.GetXY);
}

// zentai_ is down in whole-picture mode. jissun_ is down only at a fixed zoom of exactly 100, so a
// fixed zoom of 50 leaves both up.
void TYorraClockMapForm::UpdateZoomButtons(TImageZoomMode mode, int zoom) {
    zentai_->setChecked(mode == izmWholeDisp);
    jissun_->setChecked(mode == izmZoomDisp && zoom == 100);
}

// Actions with no button in data(), such as separators, are skipped. isHidden reads the button's
// own hide flag, so the item follows setVisible on the button and not whether its window is on
// screen.
void TYorraClockMapForm::PopupMenuShow() {
    for (QAction* action : mapPopupMenu_->actions()) {
        auto* button = qobject_cast<QToolButton*>(action->data().value<QObject*>());
        if (!button)
            continue;
        action->setVisible(!button->isHidden());
        action->setEnabled(button->isEnabled());
        action->setChecked(button->isChecked());
    }
}

// Presses on ToolBar2 count up to MapGetXYUnlockClicks, which then shows getXY_; the press still
// carries on to the toolbar. Each wheel event on the viewport zooms one step by the sign of its
// vertical delta and is consumed, so the map never scrolls on the wheel. A delta of 0, as from a
// sideways wheel, is consumed with no zoom. Viewport resizes keep a shown error label fitted.
bool TYorraClockMapForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolBar2_ && event->type() == QEvent::MouseButtonPress) {
        // The count stops at the threshold, so it cannot grow without end.
        if (getXYClicks_ < MapGetXYUnlockClicks)
            ++getXYClicks_;
        getXY_->setVisible(getXYClicks_ >= MapGetXYUnlockClicks);
        return false;
    }
    if (watched == view1_->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta < 0)
            ZoomOut();
        else if (delta > 0)
            ZoomIn();
        return true;
    }
    if (watched == view1_->viewport() && event->type() == QEvent::Resize &&
        pictureMessage_->isVisible())
        pictureMessage_->setGeometry(view1_->viewport()->rect().adjusted(8, 8, -8, -8));
    return QDialog::eventFilter(watched, event);
}

// Spontaneous shows, which the window system sends, are skipped; the setup runs only after show()
// from code. It resets the tools, shows the edit buttons only when EditPermitted, puts
// RequestCaption in the status bar and opens the requested memo, which loads the map.
// FormVisible.Map is set only when editing is off, matching closeEvent.
void TYorraClockMapForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    view1_->SetImageMouseTool(mtmMouseMove);
    labelMode_ = pointMode_ = false;
    for (QToolButton* button : {labelEdit_, labelDel_, pointEdit_, pointDel_})
        button->setVisible(EditPermitted);
    statusCaption_->setText(RequestCaption);
    OpenOnMemo(MemoTableFile, MemoId);
    if (!EditPermitted)
        s_.FormVisible.Map = true;
    ResetWindowShape(this);
}

// SilentClose skips the sound and ZoomOutWindow when OpenMapWindow closes the window only to show
// it again. The picture is cleared, and rectDlg_ is scheduled for deletion and nulled. The close
// is always accepted.
void TYorraClockMapForm::closeEvent(QCloseEvent* event) {
    if (!SilentClose) {
        PlaySound(s_.Ini.OkWavFileName());
        ZoomOutWindow(this);
    }
    view1_->ClearImage();
    if (rectDlg_)
        rectDlg_->deleteLater();
    rectDlg_ = nullptr;
    if (!EditPermitted)
        s_.FormVisible.Map = false;
    event->accept();
}

void TYorraClockMapForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Records each non-minimized state, so RestoreFromMinimized returns there. For example, a
    // window that was maximized and then minimized comes back maximized.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        lastWindowState_ = windowState();
}

void TYorraClockMapForm::RestoreFromMinimized() {
    if (windowState() & Qt::WindowMinimized)
        setWindowState(lastWindowState_);
}

// A present request turns editing off and stores the memo to open. A visible window is closed
// silently and shown again so that showEvent runs with the new memo. With no request, a visible
// window is only raised. A hidden one opens with editing off and no memo: an empty file and id 0.
void TYorraClockMapForm::OpenMapWindow(const TMapWindowRequest& request) {
    PlaySound(s_.Ini.OpenWindowWavFileName());
    RestoreFromMinimized();
    if (request.Present()) {
        EditPermitted = false;
        MemoTableFile = request.TableFile;
        MemoId = request.Id;
        RequestCaption = Q(request.Caption);
        if (isVisible()) {
            // SilentClose is set only around this close(), so a close by the user still plays the
            // sound.
            SilentClose = true;
            close();
            SilentClose = false;
        }
        show();
        return;
    }
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    EditPermitted = false;
    MemoTableFile.clear();
    MemoId = 0;
    RequestCaption.clear();
    show();
}
