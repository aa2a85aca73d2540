// The image view with a large picture: a 3840 x 2160 screenshot loaded from its JPEG file and
// shown at zoom 200 (a 7680 x 4320 resampled copy), as the screenshot album does. Reports the
// time of one load with its first paint, and the resident memory at its peak during the load
// and after it (the aim on the project's machine: under 1 s and under 300 MB).
#include "maps/MDJpeg.h"
#include "maps/ui/MDImageViewScrollBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// A picture with the detail of a game screenshot: smooth areas, edges and noise.
TMDBitmap Screenshot(int w, int h) {
    TMDBitmap b(w, h, 24);
    std::uint32_t s = 2463534242u;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            const int noise = static_cast<int>(s & 31);
            row[x * 3 + 0] = static_cast<std::uint8_t>((x * 255 / w + noise) & 0xFF);
            row[x * 3 + 1] = static_cast<std::uint8_t>((y * 255 / h + noise) & 0xFF);
            row[x * 3 + 2] = static_cast<std::uint8_t>(((x / 64 + y / 64) % 2 ? 200 : 40) + noise);
        }
    }
    return b;
}

// "VmHWM" (the peak) or "VmRSS" (now) of this process, in megabytes.
double ResidentMegabytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0; // given in kB
    return 0;
}

// Processor time of this process, in milliseconds: on a machine shared with builds the wall
// clock says more about the others than about the view.
double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Starts a new peak measurement from the resident memory of now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_LoadScreenshotAtZoom200(benchmark::State& state) {
    const std::string path = QDir::tempPath().toStdString() + "/yorra_image_view_bench.jpg";
    SaveJpegFile(path, Screenshot(3840, 2160), 90);
    TMDImageViewScrollBox view;
    view.resize(1200, 800);
    view.show();
    view.SetImageZoom(200);
    double peak = 0, after = 0, best = 1e300, bestCpu = 1e300;
    for (auto _ : state) {
        view.ClearImage();
        QCoreApplication::processEvents();
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMilliseconds();
        view.LoadImageFile(QString::fromStdString(path), false);
        view.ScrollToCenter(1920, 1080);
        view.viewport()->repaint();
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
        bestCpu = std::min(bestCpu, CpuMilliseconds() - cpuStart);
        peak = std::max(peak, ResidentMegabytes("VmHWM"));
        after = ResidentMegabytes("VmRSS");
    }
    state.counters["best_ms"] = best;
    state.counters["best_cpu_ms"] = bestCpu;
    state.counters["peak_resident_MB"] = peak;
    state.counters["resident_after_MB"] = after;
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadScreenshotAtZoom200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The view is a widget: the application object comes first, on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
