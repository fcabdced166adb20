#include "Flows/Map/CameraSource/CameraSourceController.h"
#include "Platform/Core/HttpClient.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"
#include "Support/LoopbackHttpServer.h"
#include "Support/TestSupport.h"

using namespace lumivex;

namespace {

// Stands in for the map screen the way it will hold the loading state: by deriving from it.
struct FakeMapScreen : CameraSourceScreen, CameraSourceController {
    explicit FakeMapScreen(Fetcher fetcher = {})
        : CameraSourceController(*this, *Scheduler::current(), std::move(fetcher)) {}

    AnnotationFilter annotationFilter() const override { return filter; }
    void reapplyAnnotationFilter() override { ++filterReapplied; }
    void addCameraAnnotation(const Camera& camera) override {
        pins.push_back(camera);
        pinsAddedOnMain = pinsAddedOnMain && Scheduler::main().isMainThread();
    }
    void didFinishLoadingCameras(const Error* error) override { outcomes.push_back(error ? error->number : 200); }

    AnnotationFilter filter = AnnotationFilter::all;
    int filterReapplied = 0;
    std::vector<Camera> pins;
    bool pinsAddedOnMain = true;
    std::vector<int> outcomes; // 200 for cameras, else the error's status
};

struct CameraSourceTest : lumivex::testing::VirtualClockTest {
    struct Request {
        std::string boundingBox;
        OverpassClient::Completion completion;
    };
    std::vector<Request> requests;
    std::unique_ptr<FakeMapScreen> screen;
    MapRegion mapRegion{55.75, 37.6, 0.1, 0.1};
    int regionReads = 0;

    void SetUp() override {
        VirtualClockTest::SetUp();
        screen = std::make_unique<FakeMapScreen>([this](const std::string& box, OverpassClient::Completion completion) {
            requests.push_back({box, std::move(completion)});
        });
    }

    CameraSourceController::MapViewRegion mapView() {
        return [this] {
            ++regionReads;
            return mapRegion;
        };
    }

    // Changes the map's region and lets the debounce run out.
    void moveMap(MapRegion region) {
        mapRegion = region;
        screen->scheduleRegionLoad(mapView());
        advance(CameraSourceController::debounceSeconds);
    }

    // Answers request `i` from a worker thread, as the HTTP client does, and lets the main
    // queue take the result.
    void answer(std::size_t i, CamerasFetchResult result) {
        std::thread([completion = requests.at(i).completion, result = std::move(result)]() mutable {
            completion(std::move(result));
        }).join();
        clock->runPending();
    }
};

const MapRegion moscow{55.75, 37.6, 0.1, 0.1};

} // namespace

TEST_F(CameraSourceTest, TenQuickRegionChangesAreExaminedOnceHalfASecondAfterTheLast) {
    for (int i = 0; i < 10; ++i) {
        mapRegion = {50.0 + i, 30.0, 0.1, 0.1};
        screen->scheduleRegionLoad(mapView());
        advance(0.1);
    }
    advance(0.39);
    EXPECT_EQ(regionReads, 0);
    EXPECT_TRUE(requests.empty());
    advance(0.02);
    EXPECT_EQ(regionReads, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].boundingBox, "58.95,29.95,59.05,30.05");
    EXPECT_EQ(screen->lastLoadedRegion, (MapRegion{59.0, 30.0, 0.1, 0.1}));
    EXPECT_EQ(screen->filterReapplied, 1);
    EXPECT_TRUE(screen->pendingLoadTask.has_value());
}

TEST_F(CameraSourceTest, ThresholdsAreStrictlyMoreThanAQuarterDegree) {
    const struct {
        MapRegion to;
        bool accepted;
    } cases[] = {
        {{56.0, 37.6, 0.1, 0.1}, false},   // exactly 0.25 north
        {{55.95, 37.8, 0.1, 0.1}, true},   // 0.2 north and 0.2 east: about 0.283
        {{55.75, 37.6, 0.2, 0.26}, true},  // spans grow by 0.1 and 0.16
        {{55.75, 37.6, 0.2, 0.2}, false},  // spans grow by 0.2 in all
        {{55.9, 37.7, 0.15, 0.15}, false}, // a bit of both, neither beyond
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CameraSourceController::isRegionChangeAccepted(moscow, c.to), c.accepted) << c.to.centerLatitude;
    }
    EXPECT_TRUE(CameraSourceController::isRegionChangeAccepted(std::nullopt, moscow));

    // Through the map: the first change loads; a small one does nothing, not even a re-filter.
    moveMap(moscow);
    ASSERT_EQ(requests.size(), 1u);
    answer(0, std::vector<Camera>{});
    moveMap({55.9, 37.7, 0.15, 0.15});
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(screen->filterReapplied, 1);
    EXPECT_EQ(screen->lastLoadedRegion, moscow);
}

TEST_F(CameraSourceTest, ChangeAcceptedDuringARequestIsRecordedButNotLoaded) {
    // The first position fix loads directly and leaves lastLoadedRegion alone.
    screen->loadCameras(55.75, 37.6, 0.1, 0.1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].boundingBox, "55.7,37.550000000000004,55.8,37.65");
    EXPECT_TRUE(screen->isLoading);
    EXPECT_FALSE(screen->lastLoadedRegion);

    moveMap({57.0, 37.6, 0.1, 0.1});
    EXPECT_EQ(screen->lastLoadedRegion, (MapRegion{57.0, 37.6, 0.1, 0.1}));
    EXPECT_EQ(screen->filterReapplied, 1);
    EXPECT_EQ(requests.size(), 1u);

    answer(0, std::vector<Camera>{{1, 55.75, 37.6, "Вход"}});
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(screen->pins, (std::vector<Camera>{{1, 55.75, 37.6, "Вход"}}));
    EXPECT_TRUE(screen->pinsAddedOnMain);

    // That area stays unloaded until the map moves beyond the thresholds again.
    moveMap({57.1, 37.6, 0.1, 0.1});
    EXPECT_EQ(requests.size(), 1u);
    moveMap({58.0, 37.6, 0.1, 0.1});
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(CameraSourceTest, MyDevicesFilterReappliesWithoutLoading) {
    screen->filter = AnnotationFilter::myAnnotations;
    moveMap(moscow);
    EXPECT_EQ(screen->filterReapplied, 1);
    EXPECT_EQ(screen->lastLoadedRegion, moscow);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(screen->isLoading);
}

TEST_F(CameraSourceTest, CamerasAreRecognisedByIdAlone) {
    screen->loadCameras(55.75, 37.6, 0.1, 0.1);
    answer(0, std::vector<Camera>{{1, 1, 1, std::nullopt}, {2, 2, 2, "a"}, {1, 1, 1, std::nullopt}});
    screen->loadCameras(55.8, 37.6, 0.1, 0.1);
    answer(1, std::vector<Camera>{{2, 9, 9, "moved"}, {3, 3, 3, std::nullopt}});
    answer(1, std::vector<Camera>{}); // (an empty answer adds nothing)
    const std::vector<Camera> expected = {{1, 1, 1, std::nullopt}, {2, 2, 2, "a"}, {3, 3, 3, std::nullopt}};
    EXPECT_EQ(screen->pins, expected);
    EXPECT_EQ(screen->cachedCameraIDs, (std::unordered_set<std::int64_t>{1, 2, 3}));
}

TEST_F(CameraSourceTest, FailureIsAConsoleLineAndToldToTheScreenButNotRetried) {
    moveMap(moscow);
    answer(0, Error::make(HttpReason::timedOut, QStringLiteral("The request timed out.")));
    EXPECT_FALSE(screen->isLoading);
    EXPECT_EQ(screen->outcomes, std::vector<int>{0});
    EXPECT_EQ(console->lines(), QStringList{QStringLiteral("Ошибка при загрузке камер: The request timed out.")});
    EXPECT_EQ(screen->lastLoadedRegion, moscow);
    advance(60);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(screen->pins.empty());
}

TEST_F(CameraSourceTest, BusyServerIsLeftAloneForThirtySecondsThenDoubling) {
    const auto busy = [](int status) {
        return Error::make(HttpReason::status, HttpClient::statusMessage(status), {}, status);
    };
    screen->loadCameras(55.75, 37.6, 0.1, 0.1);
    answer(0, busy(429));
    EXPECT_EQ(screen->outcomes, std::vector<int>{429});
    // Loads asked for while waiting are not sent; the latest is kept for the end of the wait.
    screen->loadCameras(56.0, 37.6, 0.1, 0.1);
    moveMap({57.0, 37.6, 0.1, 0.1});
    EXPECT_EQ(requests.size(), 1u);
    advance(29);
    EXPECT_EQ(requests.size(), 1u);
    advance(1);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].boundingBox, "56.95,37.550000000000004,57.05,37.65");

    // A second busy answer in a row: a minute.
    answer(1, busy(504));
    advance(59);
    EXPECT_EQ(requests.size(), 2u);
    advance(1);
    ASSERT_EQ(requests.size(), 3u);
    answer(2, std::vector<Camera>{{5, 57, 37.6, std::nullopt}});
    EXPECT_EQ(screen->outcomes, (std::vector<int>{429, 504, 200}));
    EXPECT_FALSE(screen->backoffUntil);

    // After a success, loads go out at once, and the next busy answer waits 30 s again.
    screen->loadCameras(58.0, 37.6, 0.1, 0.1);
    ASSERT_EQ(requests.size(), 4u);
    answer(3, busy(429));
    advance(30);
    EXPECT_EQ(requests.size(), 5u);
    // Other failures do not make the map wait.
    answer(4, busy(500));
    screen->loadCameras(59.0, 37.6, 0.1, 0.1);
    EXPECT_EQ(requests.size(), 6u);
}

TEST_F(CameraSourceTest, NothingRunsForAScreenThatIsGone) {
    screen->loadCameras(55.75, 37.6, 0.1, 0.1);
    mapRegion = {57.0, 37.6, 0.1, 0.1};
    screen->scheduleRegionLoad(mapView());
    screen.reset();
    answer(0, std::vector<Camera>{{1, 1, 1, std::nullopt}});
    advance(1);
    EXPECT_EQ(regionReads, 0);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(console->lines().isEmpty());
}

TEST_F(CameraSourceTest, LoadsFromTheConfiguredInterpreter) {
    lumivex::testing::LoopbackHttpServer server([](const auto&) {
        return lumivex::testing::LoopbackHttpServer::Reply{
            200, "application/json",
            R"({"elements":[{"id":42,"lat":55.76,"lon":37.61,"tags":{"man_made":"surveillance"}}]})"};
    });
    ProductConfig::shared().set(QStringLiteral("overpassEndpoint"),
                                server.url(QStringLiteral("/api/interpreter")).toString());
    FakeMapScreen real; // with the real request
    real.loadCameras(55.75, 37.6, 0.1, 0.1);
    EXPECT_TRUE(waitUntil([&] { return !real.isLoading; }, 20000));
    ProductConfig::reset();
    EXPECT_EQ(real.pins, (std::vector<Camera>{{42, 55.76, 37.61, std::nullopt}}));
    EXPECT_TRUE(real.pinsAddedOnMain);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(server.requests().at(0).body.contains("(55.7,37.550000000000004,55.8,37.65)"));
}

TEST_F(CameraSourceTest, WhileHeldNothingIsSentAndAfterwardsLoadsGoOut) {
    screen->holdLoads();
    screen->loadCameras(55.75, 37.6, 0.1, 0.1);
    moveMap({57.0, 39.0, 0.1, 0.1});
    EXPECT_TRUE(requests.empty());
    screen->releaseLoads();
    EXPECT_TRUE(requests.empty()) << "what was asked while held is not sent later by itself";
    screen->loadCameras(55.75, 37.6, 0.1, 0.1);
    EXPECT_EQ(requests.size(), 1u);
}
