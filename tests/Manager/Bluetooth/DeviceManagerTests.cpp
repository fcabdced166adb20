#include "Manager/Bluetooth/DeviceManager.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/CoreData/StoreReason.h"

#include "Platform/Bluetooth/SimulatedCentralManager.h"
#include "Platform/Location/FixedLocationService.h"

#include "Support/TestSupport.h"

#include <algorithm>
#include <random>

namespace lumivex {
namespace {

// One line per published entry: "name rssi tracked/untracked @lat,lon".
QStringList describe(const std::vector<DeviceTrackedModel>& list) {
    QStringList out;
    for (const auto& m : list) {
        const Device& d = *m.device;
        QString line = d.name.value_or(QStringLiteral("<none>"));
        line += QLatin1Char(' ') + (d.rssi ? QString::number(*d.rssi) : QStringLiteral("-"));
        line += m.isTracked ? QStringLiteral(" tracked") : QStringLiteral(" untracked");
        if (d.location) line += QStringLiteral(" @%1,%2").arg(d.location->latitude).arg(d.location->longitude);
        out << line;
    }
    return out;
}

// The store's repository, counting its reads; it can be told to fail the next read.
class CountingRepository final : public Repository {
  public:
    explicit CountingRepository(CoreDataManager& store) : inner(store) {}
    std::vector<DevicePtr> fetchAll() override { return fetchAllIfReadable().valueOr(std::vector<DevicePtr>()); }
    Result<std::vector<DevicePtr>> fetchAllIfReadable() override {
        ++reads;
        if (failNextRead) {
            failNextRead = false;
            return Error::make(StoreReason::readFailed, QStringLiteral("disk I/O error"));
        }
        return inner.fetchAllIfReadable();
    }
    Status create(const Device& device) override { return inner.create(device); }
    Status update(const Device& device) override { return inner.update(device); }
    Status deleteDevice(const Device& device) override { return inner.deleteDevice(device); }
    AnyCancellable observeChanges(std::function<void(const TrackedDeviceChange&)> observer) override {
        return inner.observeChanges(std::move(observer));
    }

    DeviceRepository inner;
    int reads = 0;
    bool failNextRead = false;
};

class DeviceManagerTest : public testing::VirtualClockTest {
  protected:
    void SetUp() override {
        VirtualClockTest::SetUp();
        store = std::make_unique<CoreDataManager>(tempDir->filePath(QStringLiteral("Korvanta.sqlite")));
        position = std::make_shared<FixedLocationService>(std::nullopt);
        launch();
    }
    void TearDown() override {
        subscription.cancel();
        manager.reset();
        repository.reset();
        store.reset();
        DeviceManager::setUnknownNameText({});
        VirtualClockTest::TearDown();
    }
    // A new device manager (and store access), as at a start of the app.
    void launch() {
        subscription.cancel();
        manager.reset();
        repository = std::make_shared<CountingRepository>(*store);
        manager = std::make_unique<DeviceManager>(
            [this](CentralManagerDelegate& d) {
                auto r = std::make_unique<SimulatedCentralManager>(d);
                radio = r.get();
                return r;
            },
            std::make_shared<LocationManager>(position), repository);
        subscription = manager->allDevices.sink([this](const DeviceListUpdate& update) {
            lists.push_back(update.list->toVector());
            updates.push_back(update);
        });
        clock->runPending(); // powered on: scanning
        lists.clear();
        updates.clear();
    }
    std::unique_ptr<CoreDataManager> store;
    void hear(const QUuid& id, std::optional<QString> name, int rssi) { radio->advertise({id, std::move(name)}, rssi); }
    QStringList last() const {
        return lists.empty() ? QStringList{QStringLiteral("<nothing published>")} : describe(lists.back());
    }
    std::optional<Location> storedLocation(const QUuid& id) {
        for (const auto& d : repository->fetchAll())
            if (d->id == id) return d->location;
        return std::nullopt;
    }

    std::shared_ptr<FixedLocationService> position;
    std::shared_ptr<CountingRepository> repository;
    std::unique_ptr<DeviceManager> manager;
    SimulatedCentralManager* radio = nullptr;
    AnyCancellable subscription;
    std::vector<std::vector<DeviceTrackedModel>> lists; // as each update left the list
    std::vector<DeviceListUpdate> updates;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    const QUuid t1 = QUuid::createUuid(), t2 = QUuid::createUuid(), t3 = QUuid::createUuid();
};

TEST_F(DeviceManagerTest, WithoutTrackedDevicesEveryAdvertisementPublishesHeardDevicesInOrder) {
    hear(a, QStringLiteral("Buds"), -60);
    hear(b, std::nullopt, -70);
    hear(a, QStringLiteral("Buds"), -55);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(describe(lists[0]), QStringList({"Buds -60 untracked"}));
    EXPECT_EQ(last(), QStringList({"Buds -55 untracked", "UNKNOWN -70 untracked"}));
    // Every list holds its own objects: a later merge does not change what was sent before.
    EXPECT_EQ(lists[0][0].device->rssi, -60);

    DeviceManager::setUnknownNameText([] { return QStringLiteral("INCONNU"); });
    hear(c, std::nullopt, -80);
    EXPECT_EQ(last().last(), QStringLiteral("INCONNU -80 untracked"));
}

TEST_F(DeviceManagerTest, TrackedDevicesFollowUntrackedOnesInStoreOrderHeardOrNot) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    ASSERT_TRUE(repository->create(Device(t2, QStringLiteral("Pods"), std::nullopt, Location{3, 4})));
    ASSERT_TRUE(repository->create(Device(t3, QStringLiteral("Keys"), std::nullopt, Location{5, 6})));
    hear(a, QStringLiteral("X"), -60);
    hear(t2, QStringLiteral("Pods (advertised)"), -61);
    hear(b, QStringLiteral("Y"), -62);
    hear(t1, QStringLiteral("Watch"), -63);
    // No position known: heard tracked devices carry none in the list, and the store keeps its own.
    EXPECT_EQ(last(), QStringList({"X -60 untracked", "Y -62 untracked", "Watch -63 tracked",
                                   "Pods (advertised) -61 tracked", "Keys - tracked @5,6"}));
    EXPECT_EQ(storedLocation(t1), (Location{1, 2}));
    EXPECT_EQ(storedLocation(t2), (Location{3, 4}));
}

TEST_F(DeviceManagerTest, HeardTrackedDeviceIsStampedWithThePositionAndReadBack) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    position->setPosition(GeoLocation{48.8584, 2.2945});
    hear(t1, QStringLiteral("Watch"), -50);
    EXPECT_EQ(last(), QStringList({"Watch -50 tracked @48.8584,2.2945"}));
    EXPECT_EQ(storedLocation(t1), (Location{48.8584, 2.2945}));

    position->setPosition(GeoLocation{-33.8568, 151.2153}); // the phone moved
    hear(t1, QStringLiteral("Watch"), -52);
    EXPECT_EQ(storedLocation(t1), (Location{-33.8568, 151.2153}));

    // The name is never rewritten by the stamp, and everything survives a restart.
    launch();
    const auto stored = repository->fetchAll();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->name, QStringLiteral("Watch"));
    EXPECT_EQ(stored[0]->location, (Location{-33.8568, 151.2153}));
}

TEST_F(DeviceManagerTest, StoreOperationsOnTrackedDevices) {
    // Created without a location: stored, and read back, at 0, 0.
    EXPECT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"))));
    EXPECT_EQ(storedLocation(t1), (Location{0, 0}));
    // A second create for the same id changes nothing.
    EXPECT_FALSE(repository->create(Device(t1, QStringLiteral("Other"), std::nullopt, Location{9, 9})));
    const auto stored = repository->fetchAll();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->name, QStringLiteral("Watch"));
    EXPECT_EQ(stored[0]->location, (Location{0, 0}));
    // Unknown ids cannot be deleted or updated.
    EXPECT_FALSE(repository->deleteDevice(Device(t2, QStringLiteral("Watch"))));
    EXPECT_FALSE(repository->update(Device(t2, QStringLiteral("Watch"), std::nullopt, Location{1, 1})));
    EXPECT_TRUE(repository->deleteDevice(Device(t1, QStringLiteral("Watch"))));
    EXPECT_TRUE(repository->fetchAll().empty());
}

TEST_F(DeviceManagerTest, NamelessPeripheralMarkedAsTrackedIsStoredAsUnknown) {
    hear(a, std::nullopt, -60);
    ASSERT_EQ(lists.size(), 1u);
    const DevicePtr device = lists.back()[0].device;
    EXPECT_TRUE(repository->create(*device));
    hear(a, std::nullopt, -61);
    EXPECT_EQ(last(), QStringList({"UNKNOWN -61 tracked"}));
    EXPECT_EQ(repository->fetchAll().at(0)->name, QStringLiteral("UNKNOWN"));
}

TEST_F(DeviceManagerTest, FirstListAfterARestartedScanHoldsTrackedDevicesAndTheNewPeripheral) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    hear(a, QStringLiteral("A"), -60);
    hear(b, QStringLiteral("B"), -61);
    manager->bluetoothManager().restartScan();
    hear(c, QStringLiteral("C"), -62);
    EXPECT_EQ(last(), QStringList({"C -62 untracked", "Watch - tracked @1,2"}));
}

TEST_F(DeviceManagerTest, AdvertisementsReadTheStoreOnlyAfterATrackedDeviceIsCreatedOrDeleted) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    ASSERT_TRUE(repository->create(Device(t2, QStringLiteral("Pods"), std::nullopt, Location{3, 4})));
    position->setPosition(GeoLocation{10, 20});
    for (int i = 0; i < 50; ++i) {
        hear(a, QStringLiteral("A"), -60 - i % 2);
        hear(t2, QStringLiteral("Pods"), -50); // stamped at 10,20 once, then nothing to write
    }
    EXPECT_EQ(repository->reads, 1);
    EXPECT_EQ(last(), QStringList({"A -61 untracked", "Watch - tracked @1,2", "Pods -50 tracked @10,20"}));

    // Another screen, with a repository of its own on the same store.
    DeviceRepository elsewhere(*store);
    ASSERT_TRUE(elsewhere.create(Device(t3, QStringLiteral("Keys"), std::nullopt, Location{5, 6})));
    hear(a, QStringLiteral("A"), -61);
    EXPECT_EQ(last(), QStringList({"A -61 untracked", "Watch - tracked @1,2", "Pods -50 tracked @10,20",
                                   "Keys - tracked @5,6"}));
    EXPECT_EQ(repository->reads, 2);

    // A position moved elsewhere is followed without a read; so is the stamp of a moving phone.
    ASSERT_TRUE(elsewhere.update(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{7, 8})));
    position->setPosition(GeoLocation{11, 21});
    hear(t2, QStringLiteral("Pods"), -52);
    hear(a, QStringLiteral("A"), -60);
    EXPECT_EQ(last(), QStringList({"A -60 untracked", "Watch - tracked @7,8", "Pods -52 tracked @11,21",
                                   "Keys - tracked @5,6"}));
    EXPECT_EQ(storedLocation(t2), (Location{11, 21}));
    EXPECT_EQ(repository->reads, 2 + 1); // storedLocation's own read

    ASSERT_TRUE(elsewhere.deleteDevice(Device(t1, QStringLiteral("Watch"))));
    hear(t1, QStringLiteral("Watch"), -70); // no longer tracked: listed with the others
    EXPECT_EQ(last(), QStringList({"A -60 untracked", "Watch -70 untracked", "Pods -52 tracked @11,21",
                                   "Keys - tracked @5,6"}));
    EXPECT_EQ(repository->reads, 4);
}

TEST_F(DeviceManagerTest, AFailedStoreReadPublishesNoTrackedDevicesAndIsTriedAgain) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    repository->failNextRead = true;
    hear(t1, QStringLiteral("Watch"), -60);
    EXPECT_EQ(last(), QStringList({"Watch -60 untracked"}));
    // Not at every advertisement: a store that cannot be read (a full disk) would be asked,
    // and say so on the console, hundreds of times a second.
    hear(t1, QStringLiteral("Watch"), -61);
    EXPECT_EQ(repository->reads, 1);
    advance(DeviceManager::storeRetrySeconds);
    hear(t1, QStringLiteral("Watch"), -62);
    EXPECT_EQ(last(), QStringList({"Watch -62 tracked"}));
    EXPECT_EQ(repository->reads, 2);
}

TEST_F(DeviceManagerTest, OnlyTheUsersOwnDevicesAreConnectedTo) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("My Pods"))));
    hear(a, QStringLiteral("Stranger's Pods"), -60);
    EXPECT_EQ(radio->connectRequestCount(), 0);
    hear(t1, QStringLiteral("My Pods"), -60);
    EXPECT_EQ(radio->connectRequestCount(), 1);
    EXPECT_EQ(radio->lastConnectRequest().identifier, t1);
    ASSERT_TRUE(repository->deleteDevice(Device(t1, QStringLiteral("My Pods"))));
    hear(t1, QStringLiteral("My Pods"), -60);
    EXPECT_EQ(radio->connectRequestCount(), 1);
}

TEST_F(DeviceManagerTest, HeardDevicesCarryTheVerdictOfTheirLatestAdvertisement) {
    auto frame = [](std::uint16_t company, const char* hex) {
        auto data = std::make_shared<AdvertisementData>();
        data->manufacturerData[company] = QByteArray::fromHex(hex);
        return std::shared_ptr<const AdvertisementData>(data);
    };
    auto kindOf = [&](const QUuid& id) {
        for (const auto& m : lists.back())
            if (m.device->id == id) return m.device->verdict ? toString(m.device->verdict->kind) : QStringLiteral("-");
        return QStringLiteral("not listed");
    };
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"))));
    const auto findMy = frame(0x004C, "12190f00");
    radio->advertise({a, std::nullopt, findMy}, -60);
    EXPECT_EQ(kindOf(a), QStringLiteral("tracker"));
    EXPECT_EQ(lists.back()[0].device->verdict->reasons.at(0).code, QStringLiteral("findMyOfflineFinding"));
    EXPECT_EQ(kindOf(t1), QStringLiteral("-")); // tracked, not heard: nothing to judge
    const auto judged = lists.back()[0].device->verdict;
    radio->advertise({b, QStringLiteral("ESP32-CAM"), nullptr}, -60);
    radio->advertise({a, std::nullopt, findMy}, -61);
    EXPECT_EQ(lists.back()[0].device->verdict, judged); // the same advertisement is not judged again
    EXPECT_EQ(kindOf(b), QStringLiteral("camera"));

    radio->advertise({a, std::nullopt, frame(0x004C, "07190114")}, -62); // its advertisement changed
    EXPECT_EQ(kindOf(a), QStringLiteral("audio"));
    manager->bluetoothManager().restartScan();
    radio->advertise({b, QStringLiteral("Keys"), nullptr}, -60); // another device in the first place
    EXPECT_EQ(kindOf(b), QStringLiteral("unknown"));
}

TEST_F(DeviceManagerTest, PublishedTrackedDevicesAreCopiesOfTheStoredOnes) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    hear(a, QStringLiteral("A"), -60);
    lists.back().back().device->location = Location{99, 99}; // a screen changes what it got
    // Every holder of that device sees the change (a device is shared), but the manager's own
    // record of the stored device does not: the next list made whole shows the stored place.
    manager->bluetoothManager().restartScan();
    hear(a, QStringLiteral("A"), -61);
    EXPECT_EQ(last(), QStringList({"A -61 untracked", "Watch - tracked @1,2"}));
}

// What an advertisement costs must not grow with the devices heard: it changes the one entry
// of its device (or adds it), and every other entry keeps its device object, with thousands
// listed as with two.
TEST_F(DeviceManagerTest, AnAdvertisementChangesOnlyTheEntryOfItsDevice) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    std::vector<QUuid> crowd;
    for (int i = 0; i < 1500; ++i) {
        crowd.push_back(QUuid::createUuid());
        hear(crowd.back(), QStringLiteral("dev-%1").arg(i), -70);
    }
    ASSERT_EQ(updates.back().kind, DeviceListUpdate::Kind::inserted);
    EXPECT_EQ(updates.back().index, 1499u); // the newest untracked device, before the tracked ones
    const std::vector<DeviceTrackedModel> before = manager->devices().toVector();
    ASSERT_EQ(before.size(), 1501u);

    hear(crowd[700], QStringLiteral("dev-700"), -55);
    ASSERT_EQ(updates.back().kind, DeviceListUpdate::Kind::changed);
    EXPECT_EQ(updates.back().index, 700u);
    hear(t1, QStringLiteral("Watch"), -60);
    ASSERT_EQ(updates.back().kind, DeviceListUpdate::Kind::changed);
    EXPECT_EQ(updates.back().index, 1500u);
    const DeviceList& now = manager->devices();
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        replaced += now[i].device != before[i].device;
    EXPECT_EQ(replaced, 2u);
    EXPECT_EQ(now[700].device->rssi, -55);
    EXPECT_EQ(before[700].device->rssi, -70); // what was handed out before keeps its values
    ASSERT_NE(now.find(crowd[42]), nullptr);
    EXPECT_EQ(now.find(crowd[42])->device->name, QStringLiteral("dev-42"));
}

// A flood of made-up senders: the list keeps the most recently heard up to the cap, the
// user's own devices always, and says how many were let go.
TEST_F(DeviceManagerTest, AFloodedRoomKeepsTheListBoundedAndTheUsersOwn) {
    ASSERT_TRUE(repository->create(Device(t1, QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    manager->bluetoothManager().setMaxPeripherals(100);
    hear(t1, QStringLiteral("Watch"), -60);
    for (int i = 0; i < 5000; ++i)
        hear(QUuid::createUuid(), std::nullopt, -80);
    const DeviceList& list = manager->devices();
    EXPECT_LE(list.size(), 100u);
    EXPECT_GT(list.droppedCount(), 4800u);
    ASSERT_NE(list.find(t1), nullptr);
    EXPECT_TRUE(list.find(t1)->isTracked);
    EXPECT_EQ(list.find(t1)->device->rssi, -60); // still the reading it was heard with
    manager->bluetoothManager().restartScan();
    hear(a, QStringLiteral("A"), -60);
    EXPECT_EQ(manager->devices().droppedCount(), 0u);
}

// The list kept up to date entry by entry is the list a merge of everything heard would give,
// whatever comes: new and known devices, the user's own heard or not, devices marked and
// unmarked elsewhere, restarts, a full list letting devices go.
TEST_F(DeviceManagerTest, TheListFollowedEntryByEntryIsTheWholeMerge) {
    position->setPosition(GeoLocation{48.8584, 2.2945});
    manager->bluetoothManager().setMaxPeripherals(30);
    DeviceRepository elsewhere(*store);
    std::vector<QUuid> ids;
    for (int i = 0; i < 45; ++i)
        ids.push_back(QUuid::createUuidV5(QUuid(), QString::number(i)));
    ASSERT_TRUE(repository->create(Device(ids[3], QStringLiteral("Watch"), std::nullopt, Location{1, 2})));
    ASSERT_TRUE(repository->create(Device(ids[40], QStringLiteral("Keys"), std::nullopt, Location{3, 4})));
    // The merge as it is specified: heard devices in order, then every stored device, heard
    // ones with what was heard and where the phone is.
    auto merged = [&] {
        QStringList out;
        const auto stored = repository->fetchAll();
        auto isStored = [&](const QUuid& id) {
            return std::any_of(stored.begin(), stored.end(), [&](const auto& s) { return s->id == id; });
        };
        const auto& heard = manager->bluetoothManager().peripherals();
        for (const auto& p : heard)
            if (!isStored(p.peripheral.identifier))
                out << QStringLiteral("%1 %2 untracked")
                           .arg(p.peripheral.name.value_or(QStringLiteral("UNKNOWN")))
                           .arg(p.rssi);
        for (const auto& s : stored) {
            const auto h = std::find_if(heard.begin(), heard.end(),
                                        [&](const auto& p) { return p.peripheral.identifier == s->id; });
            if (h == heard.end())
                out << QStringLiteral("%1 - tracked @%2,%3")
                           .arg(*s->name)
                           .arg(s->location->latitude)
                           .arg(s->location->longitude);
            else
                out << QStringLiteral("%1 %2 tracked @48.8584,2.2945")
                           .arg(h->peripheral.name.value_or(QStringLiteral("UNKNOWN")))
                           .arg(h->rssi);
        }
        return out;
    };
    std::mt19937 random(26);
    for (int step = 0; step < 1500; ++step) {
        const int roll = int(random() % 100);
        if (roll == 0) {
            manager->bluetoothManager().restartScan();
        } else if (roll == 1) {
            const QUuid id = ids[random() % ids.size()];
            if (!elsewhere.deleteDevice(Device(id, std::nullopt))) {
                ASSERT_TRUE(elsewhere.create(Device(id, QStringLiteral("Mine"), std::nullopt, Location{5, 6})));
            }
        }
        const std::size_t i = random() % ids.size();
        hear(ids[i], i % 4 == 0 ? std::nullopt : std::optional(QStringLiteral("dev-%1").arg(i)),
             -40 - int(random() % 50));
        ASSERT_EQ(last(), merged()) << "step " << step;
    }
}

struct StateRecorder final : DeviceManagerDelegate {
    QStringList events;
    void didChangeAuthorization(bool a) override { events << QStringLiteral("auth:%1").arg(a); }
    void didChangePowerState(bool on) override { events << QStringLiteral("power:%1").arg(on); }
};

TEST_F(DeviceManagerTest, RadioStatesGoToTheLastDelegateSetWhichIsHeldStrongly) {
    auto first = std::make_shared<StateRecorder>();
    auto second = std::make_shared<StateRecorder>();
    manager->setDelegate(first);
    manager->setDelegate(second);
    std::weak_ptr<StateRecorder> watch = second;
    auto* secondEvents = &second->events;
    second.reset();
    ASSERT_FALSE(watch.expired());
    radio->setState(CentralManagerState::unauthorized);
    radio->setState(CentralManagerState::poweredOff);
    EXPECT_EQ(*secondEvents, QStringList({"auth:0", "power:1", "auth:1", "power:0"}));
    EXPECT_TRUE(first->events.isEmpty());
}

TEST(DeviceTest, EqualByIdAndNameOnly) {
    const QUuid id = QUuid::createUuid();
    EXPECT_EQ(Device(id, QStringLiteral("a"), -50, Location{1, 1}), Device(id, QStringLiteral("a"), -70));
    EXPECT_NE(Device(id, QStringLiteral("a")), Device(id, QStringLiteral("b")));
    EXPECT_NE(Device(id, QStringLiteral("a")), Device(id, std::nullopt));
    EXPECT_EQ(Device(id, std::nullopt), Device(id, std::nullopt));
}

} // namespace
} // namespace lumivex
