// The map window: switching to an area whose picture is 4000 x 3000 and showing it fitted into
// a 1000 x 750 view, from the file to the painted window (aim: under 100 ms, reading
// included), and one zoom step on that picture (aim: under 30 ms).
#include "maps/MDBmpFile.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "maps/ui/YorraClockMapForm.h"
#include "memo/MemoTables.h"
#include "storage/ClientDataSet.h"
#include "storage/Cp932.h"

#include "BenchPictures.h"
#include "OffscreenApplication.h"
#include "TestServices.h"

#include <benchmark/benchmark.h>

#include <QTabBar>
#include <QToolButton>

#include <optional>

namespace {

// A program folder with two areas: a small one and one with the big picture.
struct TMapBench {
    TTestProgram t;
    std::optional<TYorraClockMapForm> form;
    QTabBar* areas = nullptr;
    TMDImageViewScrollBox* view = nullptr;

    TMapBench() {
        OffscreenApplication();
        t.dir.Write("Map/Map.ini",
                    Utf8ToCp932("[Map1]\r\nAreaName=ちいさな村\r\nContinentName=大陸\r\n"
                                "[Map2]\r\nAreaName=ひろい野原\r\nContinentName=大陸\r\n"
                                "GridStartX=0\r\nGridStartY=0\r\nGridWidth=400\r\n"
                                "GridHeight=400\r\n"));
        SaveBmpFile(t.dir.Path() + "Map/ちいさな村.bmp", ScreenshotLike(200, 150));
        SaveBmpFile(t.dir.Path() + "Map/ひろい野原.bmp", ScreenshotLike(4000, 3000));
        TClientDataSet memos;
        memos.CreateDataSet(MemoTableFields());
        memos.SaveToFile(t.dir.Path() + "YorraPDAMemo17.xml");
        t.Start();
        form.emplace(*t.services);
        form->show();
        areas = form->findChild<QTabBar*>("MapAreaTabControl");
        view = form->findChild<TMDImageViewScrollBox*>("MDImageViewScrollBox1");
        // The large view 1000 x 750.
        form->resize(form->size() + QSize(1000, 750) - view->size());
        QApplication::processEvents();
        form->findChild<QToolButton*>("ZentaiToolButton")->click();
        QApplication::processEvents();
    }

    void ShowArea(int index) {
        areas->setCurrentIndex(index);
        form->repaint(); // to the screen: the window and the picture layers painted
    }
};

void BM_MapSwitchToA4000x3000AreaFitted(benchmark::State& state) {
    TMapBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.ShowArea(0);
        state.ResumeTiming();
        b.ShowArea(1);
    }
    const TMDBitmap& shown = b.view->DisplayedGraphic();
    if (b.form->CurrentArea() != QStringLiteral("ひろい野原") || shown.Width() > 1000 ||
        shown.Height() > 750 || shown.Width() < 900)
        state.SkipWithError("the big area is not shown fitted");
    state.counters["view_w"] = b.view->width();
    state.counters["shown_w"] = shown.Width();
}
BENCHMARK(BM_MapSwitchToA4000x3000AreaFitted)->Unit(benchmark::kMillisecond);

void BM_MapZoomStepOnA4000x3000Area(benchmark::State& state) {
    TMapBench b;
    b.ShowArea(1);
    auto* fit = b.form->findChild<QToolButton*>("ZentaiToolButton");
    auto* zoomIn = b.form->findChild<QToolButton*>("ZoomInToolButton");
    int zoom = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fit->click();
        b.form->repaint();
        state.ResumeTiming();
        zoomIn->click();
        b.form->repaint();
        zoom = b.view->ImageZoom();
    }
    state.counters["zoom"] = zoom;
}
BENCHMARK(BM_MapZoomStepOnA4000x3000Area)->Unit(benchmark::kMillisecond);

} // namespace
