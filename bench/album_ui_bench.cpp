// The screenshot album: reading a folder of 5,000 screenshots into the list (aim: under
// 100 ms), and showing one 2560 x 1440 screenshot fitted into the album's view, from the file
// to the painted window (aim: under 80 ms), with the resampler's exact pixels.
#include "album/ui/ScreenShotStringGrid.h"
#include "album/ui/YorraClockScreenShotForm.h"
#include "maps/MDBitmapStretch.h"
#include "maps/MDImageViewMath.h"
#include "maps/MDJpeg.h"
#include "maps/ui/MDBitmapQImage.h"
#include "maps/ui/MDImageViewLayers.h"
#include "maps/ui/MDImageViewScrollBox.h"
#include "storage/AtomicFile.h"

#include "BenchPictures.h"
#include "OffscreenApplication.h"
#include "TestServices.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/time.h>

namespace {

struct TAlbumBench {
    TTestProgram t;
    std::string shots;
    TAlbumBench() {
        OffscreenApplication();
        t.userFolders.documents = t.dir.Path() + "Documents";
        shots = t.userFolders.documents + "/マビノギ/スクリーンショット/";
        std::filesystem::create_directories(shots);
        t.Start();
    }
};

void SetModified(const std::string& path, std::time_t seconds) {
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimes(path.c_str(), times);
}

void BM_AlbumRefreshList5000(benchmark::State& state) {
    TAlbumBench b;
    const std::string jpeg = EncodeJpeg(ScreenshotLike(64, 36), 90);
    const std::time_t start = 1'700'000'000;
    for (int i = 0; i < 5000; ++i) {
        const std::string path = b.shots + "mabinogi_" + std::to_string(100000 + i) + ".jpg";
        WriteFileAtomic(path, jpeg);
        SetModified(path, start + 7 * ((i * 7919) % 5000)); // not in name order
    }
    TYorraClockScreenShotForm form(*b.t.services);
    form.show();
    for (auto _ : state) {
        form.RefreshList(1, 1);
        benchmark::DoNotOptimize(form.CurrentRow());
    }
    if (form.Grid()->model()->rowCount() != 5000)
        state.SkipWithError("the list does not hold the 5,000 pictures");
}
BENCHMARK(BM_AlbumRefreshList5000)->Unit(benchmark::kMillisecond);

void BM_AlbumShowFitted2560x1440(benchmark::State& state) {
    TAlbumBench b;
    const std::string path = b.shots + "mabinogi_2026.jpg";
    SaveJpegFile(path, ScreenshotLike(2560, 1440), 95);
    TYorraClockScreenShotForm form(*b.t.services);
    form.show();
    TMDImageViewScrollBox* view = form.ImageView();
    for (auto _ : state) {
        form.ShowRow(1);
        form.repaint(); // to the screen: the window and the picture layer painted
    }
    // The picture shown is the resampler's, byte for byte.
    const TMDBitmap source = LoadJpegFile(path);
    const TMDBitmap& shown = view->DisplayedGraphic();
    TMDBitmap expected;
    TMDBitmapStretch stretch;
    stretch.StretchBitmap(shown.Width(), shown.Height(), source.Width(), source.Height(), source,
                          expected);
    const int zoom = view->ImageZoom();
    const TMDSize size = ZoomedBitmapSize(zoom, source.Width(), source.Height());
    if (shown.Width() != size.Width || shown.Height() != size.Height || !(shown == expected) ||
        view->ZoomedPicture()->Image() != BitmapToQImage(expected))
        state.SkipWithError("the fitted picture is not the resampler's");
    state.counters["zoom"] = zoom;
    state.counters["jpeg_kb"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
}
BENCHMARK(BM_AlbumShowFitted2560x1440)->Unit(benchmark::kMillisecond);

} // namespace
