/*
 * A scroll area that shows a map picture in stacked child layers. At zoom 100 it shows the source
 * bitmap; at other zooms it shows a resampled copy, or the stretched source if resampling fails.
 * Grid and label overlays are placed over whichever picture is visible. Every zoom change goes
 * through ApplyZoom, which picks the layer, works out the scroll ranges by hand, places the layers
 * and scrolls back to the old centre. Mouse events from the picture layers go to a mouse-state
 * object, and the box carries out the actions it returns. Two boxes can be linked: the follower,
 * in the synchro-rect tool, shows a reduced copy of the leader's picture with a mark of the
 * leader's visible region, and clicks on the follower can steer the leader.
 */
#include "maps/ui/MDImageViewScrollBox.h"

#include "maps/MDBmpFile.h"
#include "maps/MDImageViewMath.h"
#include "maps/MDJpeg.h"
#include "maps/ui/MDBitmapQImage.h"
#include "maps/ui/MDImageViewLayers.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <exception>

namespace {

// The fixed bar thickness, also used to predict the client area in UpdateScrollRanges.
constexpr int kScrollBarThickness = 16;

// The hourglass while the thread is busy resampling; the normal cursor returns in every case.
class TBusyCursor {
  public:
    // The destructor restores the cursor even when resampling throws.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Qt lays the bars out by their size hint, which the style makes thinner than the view's bars.
class TMDScrollBar : public QScrollBar {
  public:
    explicit TMDScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}
    QSize sizeHint() const override {
        const QSize hint = QScrollBar::sizeHint();
        // The size hint and the fixed size set in the constructor give the same thickness, so the
        // layout and the bar agree.
        return orientation() == Qt::Horizontal ? QSize(hint.width(), kScrollBarThickness)
                                               : QSize(kScrollBarThickness, hint.height());
    }
};

IMessageBox& DefaultMessageBox() {
    // The shared fallback, used whenever no message box has been set.
    static TQtMessageBox box;
    return box;
}

TMDPoint ScreenPosition(const QMouseEvent* event) {
    const QPoint p = event->globalPosition().toPoint();
    return {p.x(), p.y()};
}

TMDPoint LayerPosition(const QMouseEvent* event) {
    // Positions are local to the layer, in that layer's own pixels whether it is zoomed or not.
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

TMDImageViewScrollBox::TMDImageViewScrollBox(QWidget* parent)
    : QAbstractScrollArea(parent), messageBox_(&DefaultMessageBox()) {
    resize(169, 169);
    setHorizontalScrollBar(new TMDScrollBar(Qt::Horizontal));
    setVerticalScrollBar(new TMDScrollBar(Qt::Vertical));
    horizontalScrollBar()->setFixedHeight(kScrollBarThickness);
    verticalScrollBar()->setFixedWidth(kScrollBarThickness);
    // The layers, bottom to top.
    originMarker_ = new QWidget(viewport());
    originMarker_->setObjectName("OriginMarker");
    originMarker_->setGeometry(0, 0, 16, 16);
    // Creation order is stacking order: later siblings paint over earlier ones, so the overlays
    // lie above the pictures.
    sourcePicture_ = new TMDPictureLayer(this, viewport());
    sourcePicture_->setObjectName("SourcePicture");
    zoomedPicture_ = new TMDPictureLayer(this, viewport());
    zoomedPicture_->setObjectName("ZoomedPicture");
    gridPicture_ = new TMDOverlayLayer(viewport());
    gridPicture_->setObjectName("GridPicture");
    labelPicture_ = new TMDOverlayLayer(viewport());
    labelPicture_->setObjectName("LabelPicture");
    for (TMDPictureLayer* layer : {sourcePicture_, zoomedPicture_}) {
        // Tracking delivers moves even without a pressed button, so they reach the mouse logic.
        layer->setMouseTracking(true);
        layer->resize(0, 0);
        layer->hide();
    }
    gridPicture_->resize(0, 0);
    labelPicture_->resize(0, 0);
    // The setting lists record into the overlay layers, so those layers must exist first.
    labelSettings_ = std::make_unique<TMDLabelSettingList>(*labelPicture_);
    labelSettings_->SetDefaultFont(FromQFont(font(), {0, 0, 0}));
    gridSettings_ = std::make_unique<TMDGridSettingList>(*gridPicture_);
    MeasureAvailable();
    UpdateScrollRanges();
}

TMDImageViewScrollBox::~TMDImageViewScrollBox() {
    // Clears the leader's back pointer so that the leader stops notifying this box.
    Unlink();
}

void TMDImageViewScrollBox::SetMessageBox(IMessageBox* messageBox) {
    // Null restores the shared default.
    messageBox_ = messageBox ? messageBox : &DefaultMessageBox();
}

void TMDImageViewScrollBox::SetImageMouseTool(TImageMouseTool tool) {
    // Each picture layer gets the tool's cursor; tools without a cursor fall back to the parent's.
    imageMouseTool_ = tool;
    for (TMDPictureLayer* layer : {sourcePicture_, zoomedPicture_}) {
        switch (tool) {
        case mtmMouseMove:
            layer->setCursor(Qt::SizeAllCursor);
            break;
        case mtmMouseRect:
            layer->setCursor(Qt::CrossCursor);
            break;
        case mtmMouseClick:
            layer->setCursor(Qt::PointingHandCursor);
            break;
        case mtmNone:
        case mtmSynchroRect:
            layer->unsetCursor();
            break;
        }
    }
    if (OnImageMouseToolChenge)
        OnImageMouseToolChenge(this, tool);
}

void TMDImageViewScrollBox::SetImageZoomMode(TImageZoomMode mode) {
    imageZoomMode_ = mode;
    // Fit mode asks ApplyZoom to compute the zoom by passing -1; otherwise the current zoom is
    // applied again.
    ApplyZoom(mode == izmWholeDisp ? -1 : imageZoom_);
}

void TMDImageViewScrollBox::SetImageZoom(int zoom) {
    ApplyZoom(zoom);
}

void TMDImageViewScrollBox::MeasureAvailable() {
    // The area inside the frame, ignoring scroll bars; fit mode sizes the picture to it.
    availableWidth_ = width() - 2 * frameWidth();
    availableHeight_ = height() - 2 * frameWidth();
}

TMDPictureLayer* TMDImageViewScrollBox::VisibleLayer() const {
    // The source layer when it is shown, otherwise the zoomed one, even if that one is hidden too.
    return sourcePicture_->isHidden() ? zoomedPicture_ : sourcePicture_;
}

TMDViewGeometry TMDImageViewScrollBox::Geometry() const {
    // The geometry uses the layer that matches the zoom, not just the one that happens to be
    // shown.
    const TMDPictureLayer* layer = imageZoom_ == 100 ? sourcePicture_ : zoomedPicture_;
    return {imageZoom_,
            clientSize_.width(),
            clientSize_.height(),
            horizontalScrollBar()->value(),
            verticalScrollBar()->value(),
            layer->width(),
            layer->height()};
}

TMDLayerInfo TMDImageViewScrollBox::LayerInfo(const TMDPictureLayer* layer) const {
    return {layer == zoomedPicture_, imageZoom_, layer->width(), layer->height()};
}

void TMDImageViewScrollBox::ShowSourceOnly() {
    zoomedPicture_->ClearImage(); // before the rows it shows go
    zoomed_ = TMDBitmap();
    zoomedIsSource_ = false;
    zoomedPicture_->resize(0, 0);
    zoomedPicture_->hide();
    sourcePicture_->show();
}

void TMDImageViewScrollBox::MakeZoomedCopy() {
    TBusyCursor busy;
    const int w = source_.Width(), h = source_.Height();
    // The layer shows the bitmap's own rows: it lets go of them before they are replaced, and
    // the old copy goes before the new one is made, so that only one is ever held.
    zoomedPicture_->ClearImage();
    zoomed_ = TMDBitmap();
    zoomedIsSource_ = false;
    try {
        const TMDSize size = ZoomedBitmapSize(imageZoom_, w, h);
        stretch_.StretchBitmap(size.Width, size.Height, w, h, source_, zoomed_);
        zoomedPicture_->SetImage(BitmapView(zoomed_));
        zoomedPicture_->resize(size.Width, size.Height);
    } catch (const std::exception&) {
        // Resampling failed: show the picture itself, stretched by the painter.
        zoomed_ = TMDBitmap();
        zoomedIsSource_ = true;
        zoomedPicture_->SetImage(BitmapView(source_));
        // The layer gets the size from FallbackStretchSize, and the picture layer's paint
        // stretches the source image to fill it.
        const TMDSize size = FallbackStretchSize(imageZoom_, w, h);
        zoomedPicture_->resize(size.Width, size.Height);
    }
    zoomedPicture_->show();
    sourcePicture_->hide();
}

void TMDImageViewScrollBox::ApplyZoom(int Z) {
    const TMDPoint center = GetViewCenter();
    // Only -1 in fit mode means fit; any other value, even in fit mode, switches the box to a
    // fixed zoom.
    if (imageZoomMode_ == izmWholeDisp && Z == -1) {
        imageZoom_ =
            FitImageZoom(availableWidth_, availableHeight_, source_.Width(), source_.Height());
        // With nothing loaded only the zoom value changes; the layers stay as ClearImage left
        // them.
        if (loaded_) {
            ForgetMark();
            // A fitted zoom of 0 or less hides both picture layers.
            if (imageZoom_ <= 0) {
                zoomedPicture_->ClearImage();
                zoomed_ = TMDBitmap();
                zoomedIsSource_ = false;
                zoomedPicture_->resize(0, 0);
                zoomedPicture_->hide();
                sourcePicture_->hide();
            } else if (imageZoom_ == 100) {
                ShowSourceOnly();
            } else {
                MakeZoomedCopy();
            }
            const TMDPictureLayer* layer = VisibleLayer();
            // Fit mode centres the layer in the available area, using the offset from
            // CenteredLayerOffset, instead of scrolling.
            layerOrigin_ = QPoint(CenteredLayerOffset(availableWidth_, layer->width(), 0),
                                  CenteredLayerOffset(availableHeight_, layer->height(), 0));
            // No bars are allowed, so a fitted picture never scrolls.
            SetScrollBarsShown(false);
        }
    } else {
        Z = ClampImageZoom(Z);
        imageZoomMode_ = izmZoomDisp;
        imageZoom_ = Z;
        if (loaded_) {
            ForgetMark();
            // Bars are allowed before the layer is rebuilt; UpdateScrollRanges later decides
            // whether each one is needed.
            SetScrollBarsShown(true);
            if (Z == 100)
                ShowSourceOnly();
            else
                MakeZoomedCopy();
            // Fixed zooms put the layer at the content origin and scroll it instead.
            layerOrigin_ = QPoint(0, 0);
        }
    }
    // The overlays keep recording in source pixels at every zoom and are stretched over the shown
    // layer.
    const TMDSize logical{source_.Width(), source_.Height()};
    gridPicture_->SetLogicalSize(logical);
    labelPicture_->SetLogicalSize(logical);
    UpdateScrollRanges();
    PlaceLayers();
    // The centre was measured before the zoom changed, so the same picture point stays in the
    // middle.
    ScrollToCenter(center.X, center.Y);
    if (OnImageZoomChenge)
        OnImageZoomChenge(this, imageZoom_, imageZoomMode_);
}

void TMDImageViewScrollBox::SetScrollBarsShown(bool shown) {
    scrollBarsAllowed_ = shown;
    UpdateScrollRanges();
}

void TMDImageViewScrollBox::UpdateScrollRanges() {
    if (updatingScrollRanges_)
        return; // the bars coming and going below resize the viewport
    // The rollback clears the flag on every exit, so later calls are not locked out.
    const QScopedValueRollback<bool> updating(updatingScrollRanges_, true);
    const TMDPictureLayer* layer = VisibleLayer();
    const int contentWidth = layer->isHidden() ? 0 : layerOrigin_.x() + layer->width();
    const int contentHeight = layer->isHidden() ? 0 : layerOrigin_.y() + layer->height();
    // Which bars the content needs, decided here rather than when Qt gets round to it, so that
    // a scroll position set right after a load already sees the final client area.
    const int fullWidth = std::max(0, width() - 2 * frameWidth());
    const int fullHeight = std::max(0, height() - 2 * frameWidth());
    bool needH = false, needV = false;
    if (scrollBarsAllowed_) {
        needH = contentWidth > fullWidth;
        needV = contentHeight > fullHeight;
        // Example: a 500 by 300 layer in a 400 by 310 area needs a horizontal bar, which leaves
        // 294 rows, so the 300 rows now need a vertical bar too and the client becomes 384 by 294.
        needV = needV || (needH && contentHeight > fullHeight - kScrollBarThickness);
        // The second check catches the vertical bar, possibly just added, narrowing the width.
        needH = needH || (needV && contentWidth > fullWidth - kScrollBarThickness);
    }
    clientSize_ = QSize(std::max(0, fullWidth - (needV ? kScrollBarThickness : 0)),
                        std::max(0, fullHeight - (needH ? kScrollBarThickness : 0)));
    // The policies are forced on or off so that Qt shows exactly the bars chosen here.
    setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The maximum scrolls the layer's far edge to the client's edge; content smaller than the
    // client gives a range of 0.
    h->setRange(0, std::max(0, contentWidth - clientSize_.width()));
    v->setRange(0, std::max(0, contentHeight - clientSize_.height()));
    // The page step is one client width or height, at least 1 so that an empty client still gives
    // a valid step.
    h->setPageStep(std::max(1, clientSize_.width()));
    v->setPageStep(std::max(1, clientSize_.height()));
    h->setSingleStep(16);
    v->setSingleStep(16);
}

void TMDImageViewScrollBox::PlaceLayers() {
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Layers move opposite to the scroll values, so the content slides under the viewport.
    originMarker_->move(-scroll);
    sourcePicture_->move(layerOrigin_ - scroll);
    zoomedPicture_->move(layerOrigin_ - scroll);
    // The overlays take the visible layer's geometry; if both pictures are hidden, that is the
    // zoomed layer, resized to 0 by 0.
    const QRect shown = VisibleLayer()->geometry();
    gridPicture_->setGeometry(shown);
    labelPicture_->setGeometry(shown);
}

TMDPoint TMDImageViewScrollBox::GetViewCenter() const {
    if (!loaded_)
        return {0, 0};
    return ViewCenter(Geometry());
}

TMDRect TMDImageViewScrollBox::GetViewRect() const {
    if (!loaded_)
        return {};
    return ViewRect(Geometry());
}

void TMDImageViewScrollBox::ScrollToCenter(int X, int Y) {
    if (!loaded_)
        return;
    // Either axis may come back empty, which leaves that bar where it is.
    const TMDScrollPositions positions = ScrollPositionsForCenter(Geometry(), X, Y);
    if (positions.X)
        horizontalScrollBar()->setValue(*positions.X);
    if (positions.Y)
        verticalScrollBar()->setValue(*positions.Y);
    // The follower is told even when neither bar moved.
    NotifyRegionChanged();
}

void TMDImageViewScrollBox::ClearImage() {
    // With loaded_ false, ApplyZoom, centring and scrolling skip all picture work until the next
    // load.
    loaded_ = false;
    markLayer_ = nullptr;
    for (TMDPictureLayer* layer : {sourcePicture_, zoomedPicture_}) {
        layer->ClearImage(); // before the rows they show go
        layer->resize(0, 0);
    }
    source_ = TMDBitmap();
    zoomed_ = TMDBitmap();
    zoomedIsSource_ = false;
    gridPicture_->Clear();
    labelPicture_->Clear();
    PlaceLayers();
    UpdateScrollRanges();
    // A follower in the synchro tool then clears its own overview as well.
    NotifyPictureChanged();
}

void TMDImageViewScrollBox::PrepareLoadedLayers() {
    // The zoom keeps the centre it measures first; at 100 that is on the new picture, with the
    // scroll bars the picture needs, as they would be at once for a sized child control.
    if (imageZoom_ == 100)
        ShowSourceOnly();
    UpdateScrollRanges();
}

void TMDImageViewScrollBox::LoadImageFile(const QString& FileName, bool KeepScroll) {
    // The values are read before clearing shrinks the ranges to zero, and the values with them.
    const int keptX = horizontalScrollBar()->value();
    const int keptY = verticalScrollBar()->value();
    ClearImage();
    const int dot = FileName.lastIndexOf('.');
    // The extension match ignores case; any other extension leaves the box empty and raises no
    // error.
    const QString extension = dot < 0 ? QString() : FileName.mid(dot).toLower();
    // encodeName gives the local 8-bit form of the path, which the loaders take as a std::string.
    const std::string path = QFile::encodeName(FileName).toStdString();
    try {
        if (extension == ".jpg") {
            source_ = LoadJpegFile(path);
            loaded_ = true;
        } else if (extension == ".bmp") {
            source_ = LoadBmpFile(path);
            loaded_ = true;
        }
    } catch (...) {
        ClearImage();
        throw;
    }
    if (loaded_) {
        sourcePicture_->SetImage(BitmapView(source_));
        sourcePicture_->resize(source_.Width(), source_.Height());
        PrepareLoadedLayers();
    }
    // This runs even when nothing was loaded, so the overlays' logical size and the scroll ranges
    // follow the empty box.
    ApplyZoom(imageZoomMode_ == izmWholeDisp ? -1 : imageZoom_);
    if (KeepScroll) {
        // Restored after ApplyZoom has scrolled to the old centre; the bars clamp these values to
        // the new ranges.
        horizontalScrollBar()->setValue(keptX);
        verticalScrollBar()->setValue(keptY);
    }
    ForgetMark();
    NotifyPictureChanged();
    NotifyRegionChanged();
}

void TMDImageViewScrollBox::LoadImageBitmap(const TMDBitmap& Bitmap) {
    ClearImage();
    source_ = Bitmap;
    loaded_ = true;
    sourcePicture_->SetImage(BitmapView(source_));
    sourcePicture_->resize(source_.Width(), source_.Height());
    PrepareLoadedLayers();
    ApplyZoom(imageZoomMode_ == izmWholeDisp ? -1 : imageZoom_);
    ForgetMark();
    NotifyPictureChanged();
    NotifyRegionChanged();
}

std::int64_t TMDImageViewScrollBox::GetJpegSize(const TMDBitmap& Graphic, int Quality) {
    return ::GetJpegSize(Graphic, Quality);
}

std::int64_t TMDImageViewScrollBox::GetSourceJpegSize(int Quality) const {
    return GetJpegSize(SourceGraphic(), Quality);
}

std::int64_t TMDImageViewScrollBox::GetDisplayedJpegSize(int Quality) const {
    return GetJpegSize(DisplayedGraphic(), Quality);
}

TMDBitmap TMDImageViewScrollBox::CreateZoomedBitmap(int Zoom) {
    // At 100 the source itself is returned, with no resampling.
    if (Zoom == 100)
        return source_;
    const TMDSize size = ZoomedBitmapSize(Zoom, source_.Width(), source_.Height());
    // A picture zoomed below one pixel is an empty picture, which the callers can weigh.
    if (size.Width <= 0 || size.Height <= 0)
        return TMDBitmap();
    TBusyCursor busy;
    TMDBitmap result;
    stretch_.StretchBitmap(size.Width, size.Height, source_.Width(), source_.Height(), source_,
                           result);
    return result;
}

std::int64_t TMDImageViewScrollBox::GetZoomedJpegSize(int Zoom, int Quality) {
    return GetJpegSize(CreateZoomedBitmap(Zoom), Quality);
}

const QPicture& TMDImageViewScrollBox::GetLabelPicture() const {
    return labelPicture_->Picture();
}

const QPicture& TMDImageViewScrollBox::GetGridPicture() const {
    return gridPicture_->Picture();
}

void TMDImageViewScrollBox::resizeEvent(QResizeEvent* event) {
    // Ranges and placement are redone on every resize; the fit refit runs only when the size has
    // really changed.
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    PlaceLayers();
    if (size() == lastSize_)
        return;
    lastSize_ = size();
    // The area to fit into follows the box, so that fit mode refits a resized window.
    MeasureAvailable();
    if (imageZoomMode_ == izmWholeDisp)
        ApplyZoom(-1);
    NotifyRegionChanged();
}

void TMDImageViewScrollBox::scrollContentsBy(int, int) {
    // The offsets are ignored because PlaceLayers reads the bars' current values.
    PlaceLayers();
    NotifyRegionChanged();
}

bool TMDImageViewScrollBox::viewportEvent(QEvent* event) {
    // Scroll bars coming and going change the client area, and with it the scroll ranges.
    if (event->type() == QEvent::Resize) {
        UpdateScrollRanges();
        PlaceLayers();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TMDImageViewScrollBox::changeEvent(QEvent* event) {
    // The labels' default font is the view's font.
    if (event->type() == QEvent::FontChange)
        labelSettings_->SetDefaultFont(FromQFont(font(), {0, 0, 0}));
    QAbstractScrollArea::changeEvent(event);
}

void TMDImageViewScrollBox::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
}

void TMDImageViewScrollBox::LayerMousePress(TMDPictureLayer* layer, QMouseEvent* event) {
    // Only the left button drives the tools; the right one belongs to the context menu, whose
    // popup would take the release and leave a drag running.
    if (event->button() != Qt::LeftButton)
        return;
    // Remembered so that the matching release is not counted as a click.
    secondPressOfDoubleClick_ = event->type() == QEvent::MouseButtonDblClick;
    pressedLayer_ = layer;
    const TMDPoint p = LayerPosition(event);
    const TMDMouseActions actions =
        mouse_.Press(imageMouseTool_, LayerInfo(layer), p.X, p.Y, ScreenPosition(event),
                     {horizontalScrollBar()->value(), verticalScrollBar()->value()});
    if (actions.SteerTo)
        Steer(*actions.SteerTo);
}

void TMDImageViewScrollBox::LayerMouseMove(TMDPictureLayer* layer, QMouseEvent* event) {
    const TMDPoint p = LayerPosition(event);
    const TMDMouseActions actions =
        mouse_.Move(imageMouseTool_, LayerInfo(layer), p.X, p.Y, ScreenPosition(event));
    if (actions.MouseMove && OnImageMouseMove)
        OnImageMouseMove(this, event->modifiers(), actions.MouseMove->X, actions.MouseMove->Y);
    if (actions.Scroll) {
        horizontalScrollBar()->setValue(actions.Scroll->X);
        verticalScrollBar()->setValue(actions.Scroll->Y);
        // Drag scrolling also tells the follower, because the visible region has moved.
        NotifyRegionChanged();
    }
    if (actions.DrawBand)
        layer->SetBand(actions.DrawBand);
    if (actions.SteerTo)
        Steer(*actions.SteerTo);
}

void TMDImageViewScrollBox::LayerMouseRelease(TMDPictureLayer* layer, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const TMDPoint p = LayerPosition(event);
    // A press and release of the left button on the same layer is a click; the second half
    // of a double-click is a double-click, not another click.
    if (!secondPressOfDoubleClick_ && layer->rect().contains(p.X, p.Y))
        mouse_.Clicked();
    secondPressOfDoubleClick_ = false;
    const TMDMouseActions actions = mouse_.Release(imageMouseTool_, LayerInfo(layer), p.X, p.Y,
                                                   source_.Width(), source_.Height());
    pressedLayer_ = nullptr;
    if (actions.EraseBand)
        layer->SetBand(std::nullopt);
    if (actions.Selected && OnImageRect) {
        const TMDRect& r = *actions.Selected;
        // The pixels are copied from the source bitmap, so the selected rect is taken in source
        // coordinates.
        const TMDBitmap pixels = source_.Copy(r.Left, r.Top, r.Right, r.Bottom);
        OnImageRect(this, imageMouseTool_, r.Left, r.Top, r.Right, r.Bottom, pixels);
    }
    if (actions.Click && OnImageClick)
        OnImageClick(this, imageMouseTool_, actions.Click->X, actions.Click->Y);
}

void TMDImageViewScrollBox::Steer(TMDPoint point) {
    // Steering needs a leader, and a picture here to map the point from.
    if (!synchro_ || !loaded_ || source_.Empty())
        return;
    // SteerTarget maps the point from this picture's size to the leader's size.
    const TMDPoint target = SteerTarget(point, source_.Width(), source_.Height(),
                                        synchro_->source_.Width(), synchro_->source_.Height());
    synchro_->ScrollToCenter(target.X, target.Y);
}

void TMDImageViewScrollBox::SetSynchroMDImageViewScrollBox(TMDImageViewScrollBox* view) {
    if (view == this) {
        messageBox_->Show(this, QStringLiteral("自分自身は指定出来ません"), TMsgType::Error,
                          TMsgButtons::Ok);
        return;
    }
    // The old leader's back pointer is dropped before the new link is made.
    Unlink();
    synchro_ = view;
    // Each leader keeps a single follower, so linking a second box replaces the first.
    if (view)
        view->follower_ = this;
}

void TMDImageViewScrollBox::Unlink() {
    // Cleared only while it still points here, so another box's newer link survives.
    if (synchro_ && synchro_->follower_ == this)
        synchro_->follower_ = nullptr;
    synchro_ = nullptr;
}

void TMDImageViewScrollBox::NotifyPictureChanged() {
    if (follower_)
        follower_->SynchroPictureChanged();
}

void TMDImageViewScrollBox::NotifyRegionChanged() {
    if (follower_)
        follower_->SynchroRegionChanged();
}

void TMDImageViewScrollBox::SynchroPictureChanged() {
    // Only a follower using the synchro-rect tool keeps an overview.
    if (imageMouseTool_ != mtmSynchroRect || !synchro_)
        return;
    const TMDBitmap& large = synchro_->source_;
    // An empty or unloaded leader empties the overview.
    if (!synchro_->loaded_ || large.Empty()) {
        ClearImage();
        return;
    }
    // OverviewScale fits the leader's picture by the zoom mode, the available area and
    // synchroImageZoom_; the reduced bitmap is then loaded like any other picture.
    const long double scale = OverviewScale(imageZoomMode_, availableWidth_, availableHeight_,
                                            large.Width(), large.Height(), synchroImageZoom_);
    const TMDSize size = OverviewBitmapSize(scale, large.Width(), large.Height());
    TMDBitmap reduced;
    try {
        TBusyCursor busy;
        stretch_.StretchBitmap(size.Width, size.Height, large.Width(), large.Height(), large,
                               reduced);
    } catch (const std::exception&) {
        // An overview too small to hold a pixel shows nothing.
        ClearImage();
        return;
    }
    // Loading drops the old mark; the leader's region notice, which follows its picture notice,
    // sets the mark again.
    LoadImageBitmap(reduced);
}

void TMDImageViewScrollBox::SynchroRegionChanged() {
    if (imageMouseTool_ != mtmSynchroRect || !synchro_ || !synchro_->loaded_ ||
        synchro_->source_.Empty() || !loaded_)
        return;
    const int gw = synchro_->source_.Width(), gh = synchro_->source_.Height();
    // The leader's centre and visible rect are mapped into the pixels of this reduced picture.
    const TMDPoint center =
        OverviewCenter(source_.Width(), source_.Height(), synchro_->GetViewCenter(), gw, gh);
    ScrollToCenter(center.X, center.Y);
    MarkRect(OverviewMark(source_.Width(), source_.Height(), synchro_->GetViewRect(), gw, gh));
}

void TMDImageViewScrollBox::MarkRect(const TMDRect& rect) {
    ForgetMark();
    // At 100 the source layer takes the mark only while it is shown; at any other zoom the zoomed
    // layer takes it, scaled by MarkOnLayer.
    if (imageZoom_ == 100 && !sourcePicture_->isHidden()) {
        markLayer_ = sourcePicture_;
        sourcePicture_->SetMark(rect);
    } else if (imageZoom_ != 100) {
        markLayer_ = zoomedPicture_;
        zoomedPicture_->SetMark(MarkOnLayer(rect, imageZoom_));
    }
}

void TMDImageViewScrollBox::ForgetMark() {
    // markLayer_ records which layer holds the mark, so only that layer is cleared.
    if (markLayer_)
        markLayer_->SetMark(std::nullopt);
    markLayer_ = nullptr;
}
