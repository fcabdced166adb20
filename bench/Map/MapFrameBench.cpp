// Time per painted frame of the map view with 10,000 camera pins in a city, offscreen:
// panning at street and city zoom, and an animated zoom out to the whole city. Also the
// heap taken by the pins and by a screenful of cached tiles.
// Usage: map_frame_bench [--pins N] [--width W] [--height H]
//
// Each frame is the map's own paint into a 32-bit image of the window's size (what the
// window system's backing store receives); wall and thread CPU time are both given. Not
// measured: tile transfer and decoding (they run on the loader's thread; the tiles are
// loaded before the frames are timed), the window system's compositing, and input handling.
#include "Platform/Core/VirtualScheduler.h"
#include "Platform/Map/MapView.h"
#include "Platform/Resources/ResourceBundle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace lumivex;

namespace {

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long long heapBytes() {
    return static_cast<long long>(mallinfo2().uordblks);
}

// Tiles drawn on the loader's thread: a street grid, so that frames blit real pictures.
class DrawnTileLoader final : public TileLoader {
  public:
    explicit DrawnTileLoader(Scheduler& scheduler) : TileLoader(scheduler, 2, QStringLiteral("bench-tiles")) {
        startWorker();
    }
    ~DrawnTileLoader() override { stopWorker(); }

  private:
    void startLoading(const TileId& tile) override {
        QImage image(TileMath::tileSize, TileMath::tileSize, QImage::Format_RGB32);
        image.fill(QColor(0xF2, 0xEF, 0xE9));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::white, 6));
        for (int i = 16 + (tile.x * 7 + tile.y * 3) % 40; i < 256; i += 64) {
            painter.drawLine(i, 0, i, 256);
            painter.drawLine(0, i, 256, i);
        }
        painter.end();
        finishLoading(tile, image);
    }
};

struct CameraPin final : MapAnnotation {
    explicit CameraPin(MapCoordinate c) : c(c) {}
    MapCoordinate coordinate() const override { return c; }
    MapCoordinate c;
};

struct PinViews final : MapViewDelegate {
    std::unique_ptr<MapAnnotationView> viewForAnnotation(MapView& map, const MapAnnotationPtr& annotation) override {
        auto view = map.dequeueReusableAnnotationView(QStringLiteral("camera"));
        if (!view) {
            view = std::make_unique<MapAnnotationView>(annotation, QStringLiteral("camera"));
            view->setImage(picture);
            view->centerOffset = QPointF(0, -picture.height() / 2.0);
        }
        return view;
    }
    QImage picture;
};

// A city's cameras: most along busy clusters (stations, squares, main streets), the rest
// spread over the whole area. About 40 km by 40 km around Moscow's centre.
std::vector<MapAnnotationPtr> cityCameras(int count) {
    std::mt19937 random(20240601);
    std::uniform_real_distribution<double> lat(55.57, 55.93), lon(37.33, 37.89);
    std::vector<MapCoordinate> centres;
    for (int i = 0; i < 60; ++i)
        centres.push_back({lat(random), lon(random)});
    std::normal_distribution<double> near(0, 0.008);
    std::uniform_int_distribution<int> pick(0, int(centres.size()) - 1);
    std::vector<MapAnnotationPtr> pins;
    for (int i = 0; i < count; ++i) {
        MapCoordinate c;
        if (i % 5 < 3) {
            const MapCoordinate& centre = centres[std::size_t(pick(random))];
            c = {centre.latitude + near(random), centre.longitude + near(random) * 1.8};
        } else {
            c = {lat(random), lon(random)};
        }
        pins.push_back(std::make_shared<CameraPin>(c));
    }
    return pins;
}

struct Figures {
    std::vector<double> wall, cpu;
    int layerDraws = 0;
    double mainCpu = 0, processCpu = 0; // over the whole segment
};

// Times every paint of the map, whether asked for by the benchmark or by the window system.
class TimedMapView final : public MapView {
  public:
    using MapView::MapView;
    Figures* sink = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override {
        const std::uint64_t before = pinLayerDraws();
        const double c0 = threadCpuMs(), w0 = wallMs();
        MapView::paintEvent(event);
        const double w = wallMs() - w0, c = threadCpuMs() - c0;
        if (!sink) return;
        sink->wall.push_back(w);
        sink->cpu.push_back(c);
        sink->layerDraws += int(pinLayerDraws() - before);
    }
};

void report(const char* name, Figures f) {
    auto stats = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        double sum = 0;
        for (double x : v)
            sum += x;
        const double mean = v.empty() ? 0 : sum / double(v.size());
        const double p95 = v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(double(v.size()) * 0.95))];
        return std::array<double, 3>{mean, p95, v.empty() ? 0 : v.back()};
    };
    const auto w = stats(f.wall), c = stats(f.cpu);
    std::printf(
        "%s\n  frames %zu: wall mean %.2f p95 %.2f max %.2f ms; main-thread CPU mean %.2f p95 %.2f max %.2f ms\n"
        "  pin layers asked %d; worker CPU %.2f ms a layer\n",
        name, f.wall.size(), w[0], w[1], w[2], c[0], c[1], c[2], f.layerDraws,
        f.layerDraws ? (f.processCpu - f.mainCpu) / f.layerDraws : 0.0);
}

struct Bench {
    explicit Bench(int width, int height) {
        loader = std::make_shared<DrawnTileLoader>(clock);
        map = std::make_unique<TimedMapView>(clock, loader);
        map->setDelegate(&views);
        map->resize(width, height);
        map->show();
        clock.runPending();
    }
    // Paints a frame now, through the window's backing store; paints the window system asks
    // for on its own (while the clock runs) are timed as well.
    void paint(Figures* figures) {
        Figures* before = map->sink;
        if (figures) map->sink = figures;
        map->repaint();
        map->sink = before;
    }
    // A segment of timed frames: every paint in it counts, also the window system's own.
    void begin(Figures& figures) {
        map->sink = &figures;
        figures.mainCpu = -threadCpuMs();
        figures.processCpu = -processCpuMs();
    }
    void end(Figures& figures) {
        // The last layer asked for is drawn and shown.
        clock.waitUntil([this] { return map->isPinLayerCurrent(); }, 5000);
        paint(&figures);
        figures.mainCpu += threadCpuMs();
        figures.processCpu += processCpuMs();
        map->sink = nullptr;
    }
    // Renders until every tile in sight has arrived, so that timed frames find them cached.
    void loadTiles() {
        for (int i = 0; i < 200; ++i) {
            paint(nullptr);
            clock.waitUntil([] { return false; }, 5);
            const auto& f = map->lastFrame();
            if (f.tilesFromAncestor == 0 && f.gridTiles == 0 && f.tilesFromChildren == 0 && map->isPinLayerCurrent())
                return;
        }
    }
    void mouse(QEvent::Type type, QPointF p, qint64 ms) {
        QMouseEvent e(type, p, map->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(quint64(ms));
        QApplication::sendEvent(map.get(), &e);
    }
    // A slow drag (no glide) of `frames` steps of `step` pixels at 60 steps a second, a
    // frame painted after each.
    Figures pan(int frames, QPointF step, bool warmTiles) {
        Figures figures;
        if (!warmTiles) begin(figures);
        QPointF at(map->width() * 0.8, map->height() * 0.8);
        qint64 ms = 0;
        mouse(QEvent::MouseButtonPress, at, ms);
        for (int i = 0; i < frames; ++i) {
            at -= step;
            ms += 16;
            mouse(QEvent::MouseMove, at, ms);
            if (warmTiles) loadTiles();
            clock.advance(1.0 / 60);
            paint(nullptr);
        }
        mouse(QEvent::MouseButtonRelease, at, ms + 500);
        clock.runPending();
        if (!warmTiles) end(figures);
        return figures;
    }

    VirtualScheduler clock;
    std::shared_ptr<TileLoader> loader;
    std::unique_ptr<TimedMapView> map;
    PinViews views;
};

} // namespace

int main(int argc, char** argv) {
    int pinCount = 10000, width = 390, height = 844;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--pins")) pinCount = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--width")) width = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--height")) height = std::atoi(argv[i + 1]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Bench bench(width, height);
    bench.views.picture = ResourceBundle::image(QStringLiteral("Map/camera"), QSize(36, 44));
    if (bench.views.picture.isNull()) {
        std::fprintf(stderr, "the pin picture Map/camera was not found (set LUMIVEX_RESOURCES)\n");
        return 1;
    }
    std::printf("map %dx%d, %d camera pins (36x44), offscreen\n", width, height, pinCount);

    const MapCoordinate centre{55.75, 37.61};
    const long long heapBeforePins = heapBytes();
    auto pins = cityCameras(pinCount);
    bench.map->addAnnotations(pins);
    bench.map->setCenter(centre, 13, false);
    bench.clock.runPending();
    bench.paint(nullptr);
    const long long heapWithPins = heapBytes();

    // Street level: a screenful shows a few hundred pins.
    bench.map->setCenter(centre, 14, false);
    bench.loadTiles();
    bench.pan(300, {4, 3}, true);
    bench.map->setCenter(centre, 14, false);
    bench.clock.runPending();
    bench.paint(nullptr);
    report("pan, zoom 14 (district), 1200 x 900 px", bench.pan(300, {4, 3}, false));

    // The whole city in sight: every pin in view.
    bench.map->setCenter(centre, 10.5, false);
    bench.loadTiles();
    bench.pan(300, {4, 3}, true);
    bench.map->setCenter(centre, 10.5, false);
    bench.clock.runPending();
    bench.paint(nullptr);
    report("pan, zoom 10.5 (all pins in view), 1200 x 900 px", bench.pan(300, {4, 3}, false));

    // Animated zoom out from a street to the whole city, one frame per 1/60 s.
    Figures zoomOut;
    for (int rounds = 0; rounds < 10; ++rounds) {
        bench.map->setCenter(centre, 15, false);
        bench.clock.runPending();
        bench.loadTiles();
        bench.map->setRegion({centre, 0.4, 0.6}, true);
        Figures round;
        bench.begin(round);
        while (bench.map->isAnimating()) {
            bench.clock.advance(1.0 / 60);
            bench.paint(nullptr);
        }
        bench.clock.runPending();
        bench.end(round);
        zoomOut.wall.insert(zoomOut.wall.end(), round.wall.begin(), round.wall.end());
        zoomOut.cpu.insert(zoomOut.cpu.end(), round.cpu.begin(), round.cpu.end());
        zoomOut.layerDraws += round.layerDraws;
        zoomOut.mainCpu += round.mainCpu;
        zoomOut.processCpu += round.processCpu;
    }
    report("zoom out 15 -> city, 10 times", zoomOut);

    // A screenful of tiles in memory, at the zoom the map shows now.
    bench.loadTiles();
    const auto& cache = bench.map->tileCache();
    std::printf("heap for %d pins (annotations, index, views): %.2f MB (%.0f bytes a pin)\n", pinCount,
                double(heapWithPins - heapBeforePins) / 1048576.0, double(heapWithPins - heapBeforePins) / pinCount);
    const int screenful = (width / TileMath::tileSize + 2) * (height / TileMath::tileSize + 2);
    std::printf("tiles in memory: a screenful of %d tiles takes %.2f MB; after these runs %zu tiles, %.2f MB (budget "
                "%.0f MB)\n",
                screenful, screenful * double(TileMath::tileSize * TileMath::tileSize * 4) / 1048576.0, cache.count(),
                double(cache.bytes()) / 1048576.0, double(cache.maxBytes()) / 1048576.0);
    std::printf("pin layer: %d x %d pixels, %.2f MB\n", width + 512, height + 512,
                double(width + 512) * (height + 512) * 4 / 1048576.0);
    return 0;
}
