/*
 * Tests the scrolling picture view through its public calls and synthetic mouse events. Each test
 * builds a shown view, sizes its available area with SetAvailable, loads a Gradient bitmap and
 * then checks zoom, layer geometry, scroll bar values and the callbacks it fires. Several tests
 * depend on the order load, then zoom or tool, then mouse input, because a tool's cursor and drag
 * state attach to whichever layer is visible. Layer positions are in the layer's own pixels, and
 * the scroll bar values are offsets into the displayed picture.
 */
#include "maps/MDBmpFile.h"
#include "maps/MDJpeg.h"
#include "maps/ui/MDBitmapQImage.h"
#include "maps/ui/MDImageViewLayers.h"
#include "maps/ui/MDImageViewScrollBox.h"

#include "ScriptedMessageBox.h"
#include "TempFolder.h"

#include <QScrollBar>
#include <QtTest>

#include <optional>
#include <stdexcept>

namespace {

// Builds a 24-bit test picture with three bytes per pixel: byte 0 rises with x, byte 1 rises with
// y, and byte 2 alternates 220/40 in 25-pixel squares. EachPictureIsHeldOnce reads p[2], p[1],
// p[0] as red, green, blue. With w = 400 and x = 399, byte 0 is 399 * 255 / 399 = 255. The
// std::max keeps the divisor at 1 for a one-pixel side.
TMDBitmap Gradient(int w, int h) {
    TMDBitmap b(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.ScanLine(y) + x * 3;
            // Integer division keeps every value between 0 and 255, so the cast never wraps.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1));
            p[2] = static_cast<std::uint8_t>(((x / 25 + y / 25) % 2) ? 220 : 40);
        }
    return b;
}

// A shown view whose available area (the box less its frame) becomes w x h.
void SetAvailable(TMDImageViewScrollBox& view, int w, int h) {
    // The frame is counted on both sides, so a 300 x 200 area needs a box 300 + 2f wide and 200 +
    // 2f high.
    view.resize(w + 2 * view.frameWidth(), h + 2 * view.frameWidth());
    QCOMPARE(view.AvailableWidth(), w);
    QCOMPARE(view.AvailableHeight(), h);
}

} // namespace

class TMDImageViewScrollBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void FitModeCentresSmallAndReducesLargePictures();
    void FixedZoomIsClampedAndLeavesFitMode();
    void FailedResamplingFallsBackToAStretchedCopy();
    void ClicksReportPictureCoordinates();
    void RectanglesAreClampedAndSmallOnesIgnored();
    void LoadsJpegAndBmpFilesAndRefusesDamagedOnes();
    void LinkingToItselfIsRefused();
    void ScrollDragMovesThePictureWithTheMouse();
    void ZoomingOutAndBackKeepsTheCentre();
    void FitModeRefitsWhenTheBoxIsResized();
    void OverviewFollowsAndSteersTheLargeView();
    void GrabShowsPictureOverlaysAndBand();
    void OnlyTheLeftButtonDrivesTheTools();
    void ADoubleClickIsOneClick();
    void ScrollPositionsAreRightStraightAfterALoad();
    void EachPictureIsHeldOnce();
    void AZoomBelowOnePixelIsAnEmptyPicture();
};

// A right button must neither scroll in move mode nor raise a band in rectangle mode. The final
// left drag shows that the earlier right-button events left no stale drag state behind.
void TMDImageViewScrollBoxTest::OnlyTheLeftButtonDrivesTheTools() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 300, 200);
    view.LoadImageBitmap(Gradient(1000, 800));
    view.SetImageMouseTool(mtmMouseMove);
    QWidget* layer = view.SourcePicture();
    // A right click (whose release the context menu would take) starts no drag.
    QTest::mousePress(layer, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseRelease(layer, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(layer, QPoint(60, 70));
    // The move happens after the right release, so a drag that had started would already have
    // shifted the bar.
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    // This time the move comes while the right button is still down, and the bar must still stay
    // at 0.
    QTest::mousePress(layer, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(layer, QPoint(60, 70));
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    QTest::mouseRelease(layer, Qt::RightButton, {}, QPoint(60, 70));

    view.SetImageMouseTool(mtmMouseRect);
    QTest::mousePress(layer, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseMove(layer, QPoint(80, 80));
    QVERIFY(!view.SourcePicture()->Band().has_value());
    QTest::mouseRelease(layer, Qt::RightButton, {}, QPoint(80, 80));

    view.SetImageMouseTool(mtmMouseMove); // the left button still drags
    QTest::mousePress(layer, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(layer, QPoint(60, 70));
    QTest::mouseRelease(layer, Qt::LeftButton, {}, QPoint(60, 70));
    // The left drag from (100, 100) to (60, 70) moves 40 to the left, so the horizontal bar moves
    // 40 to the right.
    QCOMPARE(view.horizontalScrollBar()->value(), 40);
}

// The view must count the platform's double-click sequence as a single click, and a plain click
// afterwards must still count. This shows the double-click did not leave the view in a
// half-pressed state.
void TMDImageViewScrollBoxTest::ADoubleClickIsOneClick() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 600, 600);
    view.LoadImageBitmap(Gradient(400, 300));
    view.SetImageMouseTool(mtmMouseClick);
    int clicks = 0;
    view.OnImageClick = [&](TMDImageViewScrollBox*, TImageMouseTool, int, int) { ++clicks; };
    // What the platform sends for a double-click: press, release, press, double-click, release.
    QWidget* layer = view.SourcePicture();
    const QPoint at(20, 30);
    for (QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // Each release reports no buttons held, while each press and the double-click report the
        // left button held, as real input does.
        QMouseEvent event(type, at, layer->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(layer, &event);
    }
    QCOMPARE(clicks, 1);
    QTest::mouseClick(view.SourcePicture(), Qt::LeftButton, {}, QPoint(20, 30));
    QCOMPARE(clicks, 2);
}

// Centring must use the viewport the scroll bars will leave, even before the event loop has laid
// them out. For a 300 x 200 area with 16-pixel bars the viewport is 284 x 184, so centring on
// (500, 400) gives 500 - 142 = 358 horizontally and 400 - 92 = 308 vertically.
void TMDImageViewScrollBoxTest::ScrollPositionsAreRightStraightAfterALoad() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 300, 200);
    // Waits until the window is on screen so that the load and the scrolling run against a real,
    // laid-out widget.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.LoadImageBitmap(Gradient(1000, 800));
    // Both bars take 16 pixels of the client area at once, before the event loop runs.
    view.ScrollToCenter(500, 400);
    QCOMPARE(view.horizontalScrollBar()->value(), 500 - (300 - 16) / 2);
    QCOMPARE(view.verticalScrollBar()->value(), 400 - (200 - 16) / 2);
    QCOMPARE(view.GetViewCenter(), (TMDPoint{500, 400}));
    // After layout has run, the bars have their real sizes and the values set earlier are
    // unchanged.
    QCoreApplication::processEvents();
    QCOMPARE(view.viewport()->size(), QSize(300 - 16, 200 - 16));
    QCOMPARE(view.horizontalScrollBar()->height(), 16);
    QCOMPARE(view.verticalScrollBar()->width(), 16);
    QCOMPARE(view.horizontalScrollBar()->value(), 500 - (300 - 16) / 2);
    QCOMPARE(view.GetViewCenter(), (TMDPoint{500, 400}));

    // A load that keeps the scroll positions, into a view that had no bars yet.
    TMDImageViewScrollBox fresh;
    fresh.show();
    SetAvailable(fresh, 300, 200);
    TempFolder folder;
    const std::string path = folder.Path() + "shot.bmp";
    SaveBmpFile(path, Gradient(1000, 800));
    fresh.LoadImageBitmap(Gradient(1000, 800));
    // 1000 - 284 = 716 is the largest horizontal value for a 1000-pixel picture in a 284-pixel
    // viewport. A load that clamped against a viewport without bars would lose this value.
    fresh.horizontalScrollBar()->setValue(1000 - 284); // the far right edge
    // The second argument asks to keep the current scroll positions.
    fresh.LoadImageFile(QString::fromStdString(path), true);
    QCOMPARE(fresh.horizontalScrollBar()->value(), 1000 - 284);
}

// The on-screen layers must wrap the bitmaps' own pixel memory, so the images' bits and the
// bitmaps' bits are the same address. At 150 % a 400 x 300 picture becomes 600 x 450. At 100 % the
// zoomed layer drops its image and the displayed bitmap is the source again.
void TMDImageViewScrollBoxTest::EachPictureIsHeldOnce() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 300, 200);
    view.LoadImageBitmap(Gradient(400, 300));
    QCOMPARE(view.SourcePicture()->Image().constBits(), view.SourceGraphic().Bits());
    view.SetImageZoom(150);
    QCOMPARE(view.ZoomedPicture()->Image().constBits(), view.DisplayedGraphic().Bits());
    QCOMPARE(view.ZoomedPicture()->Image().size(), QSize(600, 450));
    // What is shown is the bitmap's pixels.
    const QImage shown = view.ZoomedPicture()->grab().toImage();
    const TMDBitmap& displayed = view.DisplayedGraphic();
    const std::uint8_t* p = displayed.ScanLine(10) + 20 * displayed.BytesPerPixel();
    // Bytes 2, 1 and 0 of the bitmap pixel are red, green and blue of the grabbed widget pixel.
    QCOMPARE(shown.pixelColor(20, 10), QColor(p[2], p[1], p[0]));
    view.SetImageZoom(100);
    QVERIFY(view.ZoomedPicture()->Image().isNull());
    QVERIFY(view.DisplayedGraphic() == view.SourceGraphic());
}

// At 10 % a 9 x 40 picture would be 0.9 x 4 pixels, so the zoomed bitmap is empty and its JPEG
// size is reported as 0. The same 0 comes from an empty bitmap. At 50 % the picture is 4.5 x 20
// and encodes to a non-zero size.
void TMDImageViewScrollBoxTest::AZoomBelowOnePixelIsAnEmptyPicture() {
    TMDImageViewScrollBox view;
    view.show();
    view.LoadImageBitmap(Gradient(9, 40));
    const TMDBitmap zoomed = view.CreateZoomedBitmap(10); // 0.9 x 4 pixels
    QVERIFY(zoomed.Empty());
    QCOMPARE(view.GetZoomedJpegSize(10, 90), std::int64_t(0));
    QCOMPARE(TMDImageViewScrollBox::GetJpegSize(TMDBitmap(), 90), std::int64_t(0));
    QVERIFY(view.GetZoomedJpegSize(50, 90) > 0);
}

// Fit mode never enlarges a picture. A 400 x 300 picture in an 800 x 600 area stays at 100 % and
// is centred at (400 / 2, 300 / 2) = (200, 150) on the plain source layer, with no scroll bars.
void TMDImageViewScrollBoxTest::FitModeCentresSmallAndReducesLargePictures() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 800, 600);
    std::vector<std::pair<int, TImageZoomMode>> events;
    // Records each zoom announcement so the test can check the last one after a reducing load.
    view.OnImageZoomChenge = [&](TMDImageViewScrollBox* sender, int zoom, TImageZoomMode mode) {
        QCOMPARE(sender, &view);
        events.push_back({zoom, mode});
    };
    view.SetImageZoomMode(izmWholeDisp);
    view.LoadImageBitmap(Gradient(400, 300));
    QCOMPARE(view.ImageZoom(), 100);
    QVERIFY(!view.SourcePicture()->isHidden());
    QVERIFY(view.ZoomedPicture()->isHidden());
    QCOMPARE(view.SourcePicture()->pos(), QPoint(200, 150));
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The overlays lie over the visible layer.
    QCOMPARE(view.LabelPicture()->geometry(), view.SourcePicture()->geometry());

    // For 2000 x 1000 in 500 x 400 the ratios are 25 % and 40 %. The smaller one wins, giving 500
    // x 250 centred at (400 - 250) / 2 = 75, and the reduced bitmap becomes the displayed graphic.
    SetAvailable(view, 500, 400);
    view.LoadImageBitmap(Gradient(2000, 1000));
    QCOMPARE(view.ImageZoom(), 25);
    QVERIFY(view.SourcePicture()->isHidden());
    QCOMPARE(view.ZoomedPicture()->size(), QSize(500, 250));
    QCOMPARE(view.ZoomedPicture()->pos(), QPoint(0, 75));
    QCOMPARE(view.DisplayedGraphic().Width(), 500);
    QCOMPARE(view.GridPicture()->geometry(), view.ZoomedPicture()->geometry());
    QVERIFY(!events.empty());
    QCOMPARE(events.back(), std::make_pair(25, izmWholeDisp));

    // A 3 x 1000 strip is limited by its height: 400 / 1000 = 40 %. Its width is 3 * 0.4 = 1.2,
    // which becomes 1 pixel.
    view.LoadImageBitmap(Gradient(3, 1000));
    QCOMPARE(view.ImageZoom(), 40);
    QCOMPARE(view.ZoomedPicture()->size(), QSize(1, 400));
}

// Setting a zoom by hand leaves fit mode, and zooms are clamped to 10..200. At 200 a 100 x 100
// picture is 200 x 200. That is wider than 53, and the horizontal bar then leaves 200 - 16 = 184
// of height, which is less than 200, so both bars turn on.
void TMDImageViewScrollBoxTest::FixedZoomIsClampedAndLeavesFitMode() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 53, 200);
    view.SetImageZoomMode(izmWholeDisp);
    view.LoadImageBitmap(Gradient(100, 100));
    // In fit mode a 53-pixel-wide area gives a zoom of 52 for this 100-pixel picture.
    QCOMPARE(view.ImageZoom(), 52);
    view.SetImageZoom(53);
    QCOMPARE(view.ImageZoomMode(), izmZoomDisp);
    // The zoom set to 53 still yields a 52 x 52 layer here, which fits the box without bars.
    QCOMPARE(view.ZoomedPicture()->size(), QSize(52, 52));
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff); // 52 x 52 fits
    view.SetImageZoom(5);
    QCOMPARE(view.ImageZoom(), 10);
    view.SetImageZoom(250);
    QCOMPARE(view.ImageZoom(), 200);
    QCOMPARE(view.ZoomedPicture()->size(), QSize(200, 200));
    // Too wide for the box, and then, less the horizontal bar, too high as well.
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    view.SetImageZoom(100);
    QVERIFY(!view.SourcePicture()->isHidden());
    QVERIFY(view.ZoomedPicture()->isHidden());
    // Without a picture the zoom is still stored and announced.
    view.ClearImage();
    int announced = 0;
    view.OnImageZoomChenge = [&](TMDImageViewScrollBox*, int zoom, TImageZoomMode) {
        announced = zoom;
    };
    view.SetImageZoom(70);
    QCOMPARE(announced, 70);
    QCOMPARE(view.GetViewCenter(), (TMDPoint{0, 0}));
}

// When the resampler refuses a zero-width result, the view shows the source bitmap stretched on
// the zoomed layer. Here 3 * 0.1 = 0.3 rounds to 0 and 1000 * 0.1 = 100, so the layer is 0 x 100.
// No override cursor may be left set after the failure.
void TMDImageViewScrollBoxTest::FailedResamplingFallsBackToAStretchedCopy() {
    TMDImageViewScrollBox view;
    view.show();
    view.LoadImageBitmap(Gradient(3, 1000));
    // At 10 percent the copy would be 0 pixels wide: the resampler refuses, the plain
    // picture is shown stretched to Round(0.3) x Round(100).
    view.SetImageZoom(10);
    QVERIFY(view.DisplayedGraphic() == view.SourceGraphic());
    QCOMPARE(view.ZoomedPicture()->size(), QSize(0, 100));
    QVERIFY(!view.ZoomedPicture()->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// A click on the zoomed layer is reported in picture pixels, found by dividing by the zoom. At 50
// % the point (101, 33) becomes (202, 66). At 30 % the point (10, 10) becomes 33.3, which is
// reported as 33. Choosing a tool also fires the tool-change callback and sets the pointing-hand
// cursor.
void TMDImageViewScrollBoxTest::ClicksReportPictureCoordinates() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 600, 600);
    view.LoadImageBitmap(Gradient(400, 300));
    std::optional<TMDPoint> clicked;
    view.OnImageClick = [&](TMDImageViewScrollBox*, TImageMouseTool tool, int x, int y) {
        QCOMPARE(tool, mtmMouseClick);
        clicked = TMDPoint{x, y};
    };
    TImageMouseTool announced = mtmNone;
    view.OnImageMouseToolChenge = [&](TMDImageViewScrollBox*, TImageMouseTool tool) {
        announced = tool;
    };
    view.SetImageMouseTool(mtmMouseClick);
    QCOMPARE(announced, mtmMouseClick);
    QCOMPARE(view.ZoomedPicture()->cursor().shape(), Qt::PointingHandCursor);
    // Each tuple holds the zoom, the layer point clicked and the expected picture point.
    for (auto [zoom, at, expected] : {std::tuple{50, QPoint(101, 33), TMDPoint{202, 66}},
                                      std::tuple{30, QPoint(10, 10), TMDPoint{33, 33}}}) {
        view.SetImageZoom(zoom);
        clicked.reset();
        QTest::mouseClick(view.ZoomedPicture(), Qt::LeftButton, {}, at);
        QVERIFY(clicked.has_value());
        QCOMPARE(*clicked, expected);
    }
    // In another tool a click reports nothing.
    view.SetImageMouseTool(mtmNone);
    clicked.reset();
    QTest::mouseClick(view.ZoomedPicture(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!clicked.has_value());
}

// A drag with a side only 2 pixels wide, from (50, 50) to (52, 120), shows a band but reports
// nothing, and the band is removed on release. A release outside the picture is clamped to its 400
// x 300 edge. The callback then gets the clamped corners and a copy of exactly those pixels, and
// the tool stays selected.
void TMDImageViewScrollBoxTest::RectanglesAreClampedAndSmallOnesIgnored() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 600, 600);
    const TMDBitmap picture = Gradient(400, 300);
    view.LoadImageBitmap(picture);
    view.SetImageMouseTool(mtmMouseRect);
    QCOMPARE(view.SourcePicture()->cursor().shape(), Qt::CrossCursor);
    std::optional<TMDRect> selected;
    TMDBitmap pixels;
    view.OnImageRect = [&](TMDImageViewScrollBox*, TImageMouseTool, int x1, int y1, int x2, int y2,
                           const TMDBitmap& bitmap) {
        selected = TMDRect{x1, y1, x2, y2};
        pixels = bitmap;
    };
    QWidget* layer = view.SourcePicture();
    QTest::mousePress(layer, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(layer, QPoint(52, 120));
    QVERIFY(view.SourcePicture()->Band().has_value());
    QTest::mouseRelease(layer, Qt::LeftButton, {}, QPoint(52, 120));
    QVERIFY(!selected.has_value());
    QVERIFY(!view.SourcePicture()->Band().has_value());

    QTest::mousePress(layer, Qt::LeftButton, {}, QPoint(350, 250));
    QTest::mouseMove(layer, QPoint(390, 280));
    // The release at (590, 590) lies past the picture, so (400, 300) is reported instead.
    QTest::mouseRelease(layer, Qt::LeftButton, {}, QPoint(590, 590));
    QVERIFY(selected.has_value());
    QCOMPARE(*selected, (TMDRect{350, 250, 400, 300}));
    QVERIFY(pixels == picture.Copy(350, 250, 400, 300));
    QCOMPARE(view.ImageMouseTool(), mtmMouseRect);
}

// Files are picked by extension regardless of case. A PNG holding text is refused quietly with no
// picture loaded. A damaged JPEG throws std::runtime_error and also leaves the view empty,
// dropping the picture loaded before it.
void TMDImageViewScrollBoxTest::LoadsJpegAndBmpFilesAndRefusesDamagedOnes() {
    TempFolder folder;
    const TMDBitmap picture = Gradient(64, 32);
    SaveBmpFile(folder.Path() + "a.BMP", picture);
    SaveJpegFile(folder.Path() + "b.jpg", picture, 100);
    folder.Write("c.png", "whatever");
    folder.Write("d.jpg", "broken");
    TMDImageViewScrollBox view;
    view.show();
    view.LoadImageFile(QString::fromStdString(folder.Path() + "a.BMP"), false);
    QVERIFY(view.SourceGraphic() == picture);
    view.LoadImageFile(QString::fromStdString(folder.Path() + "b.jpg"), false);
    QCOMPARE(view.SourceGraphic().Width(), 64);
    QVERIFY(view.GetSourceJpegSize(100) > 0);
    // At 50 % the 64-pixel-wide JPEG gives a 32-pixel zoomed bitmap.
    QCOMPARE(view.CreateZoomedBitmap(50).Width(), 32);
    view.LoadImageFile(QString::fromStdString(folder.Path() + "c.png"), false);
    QVERIFY(!view.HasImage());
    view.LoadImageBitmap(picture);
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error,
        view.LoadImageFile(QString::fromStdString(folder.Path() + "d.jpg"), false));
    QVERIFY(!view.HasImage());
    QVERIFY(view.SourceGraphic().Empty());
}

// Linking a view to itself shows one error message through the injected message box and changes
// nothing. When a link to another view already exists, the refused self-link keeps it.
void TMDImageViewScrollBoxTest::LinkingToItselfIsRefused() {
    TScriptedMessageBox box;
    TMDImageViewScrollBox view, other;
    view.SetMessageBox(&box);
    view.SetSynchroMDImageViewScrollBox(&view);
    QCOMPARE(box.shown, QStringList{QStringLiteral("自分自身は指定出来ません")});
    QCOMPARE(box.types.front(), TMsgType::Error);
    QVERIFY(view.SynchroMDImageViewScrollBox() == nullptr);
    view.SetSynchroMDImageViewScrollBox(&other);
    view.SetSynchroMDImageViewScrollBox(&view);
    QVERIFY(view.SynchroMDImageViewScrollBox() == &other);
}

// The overview is linked to the large view, in fit mode, with the synchro-rectangle tool. A 2000 x
// 1500 load into the large view gives the overview a 200 x 150 source (10 %) shown at 100 %. The
// large view's visible rectangle appears as a mark scaled by the same 10 %, and a click in the
// overview centres the large view on the matching point.
void TMDImageViewScrollBoxTest::OverviewFollowsAndSteersTheLargeView() {
    QWidget window;
    auto* large = new TMDImageViewScrollBox(&window);
    auto* overview = new TMDImageViewScrollBox(&window);
    // Moves the overview to x = 600 so that it sits beside the large view in the window.
    overview->move(600, 0);
    window.resize(900, 500);
    window.show();
    SetAvailable(*large, 500, 400);
    SetAvailable(*overview, 200, 200);
    overview->SetImageMouseTool(mtmSynchroRect);
    overview->SetImageZoomMode(izmWholeDisp);
    overview->SetSynchroMDImageViewScrollBox(large);
    large->LoadImageBitmap(Gradient(2000, 1500));
    QCOMPARE(overview->SourceGraphic().Width(), 200);
    QCOMPARE(overview->SourceGraphic().Height(), 150);
    QCOMPARE(overview->ImageZoom(), 100);

    // Scrolled to the bottom-right corner, the mark touches the overview's own corner.
    large->horizontalScrollBar()->setValue(large->horizontalScrollBar()->maximum());
    large->verticalScrollBar()->setValue(large->verticalScrollBar()->maximum());
    const TMDRect shown = large->GetViewRect();
    QCOMPARE(shown.Right, 2000);
    QCOMPARE(shown.Bottom, 1500);
    const std::optional<TMDRect> mark = overview->SourcePicture()->Mark();
    QVERIFY(mark.has_value());
    // The large view's corner (2000, 1500) at 10 % is (200, 150) in the overview.
    QCOMPARE(mark->Right, 200);
    QCOMPARE(mark->Bottom, 150);
    QCoreApplication::processEvents();
    window.grab().save("/tmp/issue9_overview.png");

    // A click in the middle of the overview centres the large view on its picture's middle.
    QTest::mousePress(overview->SourcePicture(), Qt::LeftButton, {}, QPoint(100, 75));
    QTest::mouseRelease(overview->SourcePicture(), Qt::LeftButton, {}, QPoint(100, 75));
    const TMDPoint center = large->GetViewCenter();
    QVERIFY(std::abs(center.X - 1000) <= 1);
    QVERIFY(std::abs(center.Y - 750) <= 1);

    // Clearing the large view empties the overview.
    large->ClearImage();
    QVERIFY(!overview->HasImage());
}

// At 50 % the 400 x 300 picture is shown as 200 x 150 on the zoomed layer, with a red grid and two
// blue labels drawn over it. The label default font follows the view font, size 11. While a
// rectangle drag is open, pixels inside the band show 255 minus their red and green values, pixels
// outside are untouched, and the release restores the plain picture.
void TMDImageViewScrollBoxTest::GrabShowsPictureOverlaysAndBand() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 320, 240);
    view.LoadImageBitmap(Gradient(400, 300));
    view.SetImageZoom(50);
    view.GridSettings().Add("通常", 20, 20, 50, 50, {255, 0, 0});
    view.GridSettings().Select(0);
    QFont viewFont = view.font();
    viewFont.setPointSize(11);
    view.setFont(viewFont);
    TMDFont font = view.LabelSettings().DefaultFont();
    QCOMPARE(font.Size, 11);
    font.Size = 14;
    font.Color = {0, 0, 255};
    view.LabelSettings().Add(200, 150, "ダンバートン", font);
    view.LabelSettings().Add(80, 60, "＋", font);
    view.LabelSettings().Draw();
    view.SetImageMouseTool(mtmMouseRect);
    QTest::mousePress(view.ZoomedPicture(), Qt::LeftButton, {}, QPoint(20, 120));
    QTest::mouseMove(view.ZoomedPicture(), QPoint(120, 180));
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    shot.save("/tmp/issue9_image_view.png");
    // Inside the band the picture is inverted; outside it is shown as it is.
    const QImage layer = view.ZoomedPicture()->grab().toImage();
    // (60, 135) lies inside the band from (20, 120) to (120, 180). (150, 20) lies outside it.
    const QRgb inside = layer.pixel(60, 135);
    const QRgb plain = BitmapToQImage(view.DisplayedGraphic()).pixel(60, 135);
    QCOMPARE(qRed(inside), 255 - qRed(plain));
    QCOMPARE(qGreen(inside), 255 - qGreen(plain));
    QCOMPARE(layer.pixel(150, 20), BitmapToQImage(view.DisplayedGraphic()).pixel(150, 20));
    QTest::mouseRelease(view.ZoomedPicture(), Qt::LeftButton, {}, QPoint(120, 180));
    QCOMPARE(view.ZoomedPicture()->grab().toImage().pixel(60, 135), plain);
}

// In move mode, dragging by (-40, -30) scrolls by (+40, +30), and the move callback receives layer
// coordinates. Once the button is released, mouse moves no longer shift the layer. The origin
// marker sits at minus the scroll offset. A load that keeps positions restores the same offsets
// for a picture of the same size.
void TMDImageViewScrollBoxTest::ScrollDragMovesThePictureWithTheMouse() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 300, 200);
    view.LoadImageBitmap(Gradient(1000, 800));
    // Lets the scroll bars be laid out before the drag, so the scroll values are not clamped
    // against a viewport without bars.
    QCoreApplication::processEvents();
    view.SetImageMouseTool(mtmMouseMove);
    QCOMPARE(view.SourcePicture()->cursor().shape(), Qt::SizeAllCursor);
    std::vector<TMDPoint> moves;
    view.OnImageMouseMove = [&](TMDImageViewScrollBox*, Qt::KeyboardModifiers, int x, int y) {
        moves.push_back({x, y});
    };
    QWidget* layer = view.SourcePicture();
    QTest::mousePress(layer, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(layer, QPoint(60, 70));
    // Dragging left and up by (40, 30) scrolls right and down by as much.
    QCOMPARE(view.horizontalScrollBar()->value(), 40);
    QCOMPARE(view.verticalScrollBar()->value(), 30);
    QVERIFY(!moves.empty());
    QCOMPARE(moves.back(), (TMDPoint{60, 70}));
    QTest::mouseRelease(layer, Qt::LeftButton, {}, QPoint(60, 70));
    const QPoint after = layer->pos();
    QTest::mouseMove(layer, QPoint(10, 10));
    QCOMPARE(layer->pos(), after);
    QCOMPARE(view.OriginMarker()->pos(), QPoint(-40, -30));

    // A load that keeps the scroll positions shows the same place of the new picture.
    TempFolder folder;
    SaveBmpFile(folder.Path() + "next.bmp", Gradient(1000, 800));
    view.LoadImageFile(QString::fromStdString(folder.Path() + "next.bmp"), true);
    QCOMPARE(view.horizontalScrollBar()->value(), 40);
    QCOMPARE(view.verticalScrollBar()->value(), 30);
}

// Zooming to 50 % and back around the centre (700, 500) of a 1200 x 900 picture keeps the view
// centre, and then the scroll values, within 2 pixels. The allowance covers rounding at the halved
// scale.
void TMDImageViewScrollBoxTest::ZoomingOutAndBackKeepsTheCentre() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 400, 300);
    view.LoadImageBitmap(Gradient(1200, 900));
    QCoreApplication::processEvents();
    view.ScrollToCenter(700, 500);
    const TMDPoint center = view.GetViewCenter();
    const int x = view.horizontalScrollBar()->value(), y = view.verticalScrollBar()->value();
    view.SetImageZoom(50);
    QVERIFY(std::abs(view.GetViewCenter().X - center.X) <= 2);
    QVERIFY(std::abs(view.GetViewCenter().Y - center.Y) <= 2);
    view.SetImageZoom(100);
    QVERIFY(std::abs(view.horizontalScrollBar()->value() - x) <= 2);
    QVERIFY(std::abs(view.verticalScrollBar()->value() - y) <= 2);
}

// Fit mode recomputes the zoom when the box is resized. For 2000 x 1000 in 1000 x 800 the ratios
// are 50 % and 80 %, so the zoom is 50 %, the picture is 1000 x 500 and it is centred at y = (800
// - 500) / 2 = 150.
void TMDImageViewScrollBoxTest::FitModeRefitsWhenTheBoxIsResized() {
    TMDImageViewScrollBox view;
    view.show();
    SetAvailable(view, 500, 400);
    view.SetImageZoomMode(izmWholeDisp);
    view.LoadImageBitmap(Gradient(2000, 1000));
    QCOMPARE(view.ImageZoom(), 25);
    SetAvailable(view, 1000, 800);
    QCOMPARE(view.ImageZoom(), 50);
    QCOMPARE(view.ZoomedPicture()->size(), QSize(1000, 500));
    QCOMPARE(view.ZoomedPicture()->pos(), QPoint(0, 150));
}

QTEST_MAIN(TMDImageViewScrollBoxTest)
#include "image_view_test.moc"
