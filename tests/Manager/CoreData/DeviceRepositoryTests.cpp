#include "StoreTestSupport.h"

#include "Manager/CoreData/DeviceRepository.h"
#include "Manager/CoreData/StoreReason.h"

namespace lumivex::testing {
namespace {

using DeviceRepositoryTest = StoreTest;

// Why a change was not made: nothing to change, or the store failed.
std::optional<StoreReason> refusal(const Status& status) {
    if (status) return std::nullopt;
    return status.error().reason<StoreReason>();
}

DevicePtr find(const std::vector<DevicePtr>& devices, const QUuid& id) {
    for (const auto& d : devices)
        if (d->id == id) return d;
    return nullptr;
}

TEST_F(DeviceRepositoryTest, CreateTwiceKeepsTheFirstDevice) {
    DeviceRepository repository(store());
    const QUuid id = QUuid::createUuid();
    EXPECT_TRUE(repository.create(Device(id, QStringLiteral("Pods"), -40, Location{52.5, 13.4})));
    EXPECT_EQ(refusal(repository.create(Device(id, QStringLiteral("Other"), -40, Location{1, 2}))),
              StoreReason::alreadyStored);

    const auto all = repository.fetchAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->name, QStringLiteral("Pods"));
    EXPECT_EQ(all[0]->rssi, std::nullopt);
    EXPECT_EQ(all[0]->location, (Location{52.5, 13.4}));
}

TEST_F(DeviceRepositoryTest, DeviceCreatedWithoutLocationReadsBackAtZeroZero) {
    DeviceRepository repository(store());
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(repository.create(Device(id, QStringLiteral("Tag"))));
    reopen();
    const auto device = find(DeviceRepository(store()).fetchAll(), id);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->location, (Location{0, 0}));
}

TEST_F(DeviceRepositoryTest, UpdateMovesThePositionOnlyWhenTheDeviceHasOne) {
    DeviceRepository repository(store());
    const QUuid id = QUuid::createUuid();
    ASSERT_TRUE(repository.create(Device(id, QStringLiteral("Pods"), std::nullopt, Location{1, 2})));

    EXPECT_TRUE(repository.update(Device(id, QStringLiteral("Renamed"), -50, Location{48.1, 11.6})));
    auto device = find(repository.fetchAll(), id);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->location, (Location{48.1, 11.6}));
    EXPECT_EQ(device->name, QStringLiteral("Pods")); // the name is never updated

    EXPECT_TRUE(repository.update(Device(id, QStringLiteral("Pods"))));
    device = find(repository.fetchAll(), id);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->location, (Location{48.1, 11.6}));

    EXPECT_EQ(
        refusal(repository.update(Device(QUuid::createUuid(), QStringLiteral("x"), std::nullopt, Location{5, 5}))),
        StoreReason::notStored);
}

TEST_F(DeviceRepositoryTest, DeleteRemovesOnlyAStoredDevice) {
    DeviceRepository repository(store());
    const QUuid kept = QUuid::createUuid(), gone = QUuid::createUuid();
    ASSERT_TRUE(repository.create(Device(kept, QStringLiteral("a"))));
    ASSERT_TRUE(repository.create(Device(gone, QStringLiteral("b"))));
    EXPECT_EQ(refusal(repository.deleteDevice(Device(QUuid::createUuid(), QStringLiteral("a")))),
              StoreReason::notStored);
    EXPECT_TRUE(repository.deleteDevice(Device(gone, QStringLiteral("b"))));
    EXPECT_EQ(refusal(repository.deleteDevice(Device(gone, QStringLiteral("b")))), StoreReason::notStored);
    const auto all = repository.fetchAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->id, kept);
    EXPECT_TRUE(console->lines().isEmpty());
}

TEST_F(DeviceRepositoryTest, FetchAllSkipsObjectsWithoutIdOrNameAndKeepsStoreOrder) {
    DeviceRepository repository(store());
    const QUuid first = QUuid::createUuid(), second = QUuid::createUuid();
    ASSERT_TRUE(repository.create(Device(first, QStringLiteral("1"))));
    ASSERT_TRUE(repository.create(Device(QUuid::createUuid(), std::nullopt))); // no name
    {
        RawStore raw(storePath);
        raw.exec("INSERT INTO Device (name, latitude, longitude) VALUES ('no id', 0, 0)");
    }
    ASSERT_TRUE(repository.create(Device(second, QStringLiteral("2"))));
    const auto all = repository.fetchAll();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, first);
    EXPECT_EQ(all[1]->id, second);
}

TEST_F(DeviceRepositoryTest, StoreErrorsPrintTheirLinesAndGiveNothing) {
    DeviceRepository repository(store());
    const Device device(QUuid::createUuid(), QStringLiteral("a"));
    ASSERT_TRUE(repository.create(device));
    RawStore(storePath).exec("ALTER TABLE Device RENAME TO Moved");

    EXPECT_TRUE(repository.fetchAll().empty());
    // A store that cannot be read is not a store without devices.
    const auto read = repository.fetchAllIfReadable();
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().is(StoreReason::readFailed)) << read.error().description().toStdString();
    // The store's failure, never "nothing to change".
    EXPECT_EQ(refusal(repository.create(Device(QUuid::createUuid(), QStringLiteral("b")))), StoreReason::readFailed);
    EXPECT_EQ(refusal(repository.update(device)), StoreReason::readFailed);
    EXPECT_EQ(refusal(repository.deleteDevice(device)), StoreReason::readFailed);
    const QStringList lines = console->lines();
    ASSERT_EQ(lines.size(), 5);
    const char* prefixes[] = {"Fetch error: ", "Fetch error: ", "Create error: ", "Update error: ", "Delete error: "};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::fromLatin1(prefixes[i]))) << lines[i].toStdString();
}

TEST_F(DeviceRepositoryTest, AFailedCreateIsNotWrittenByALaterSave) {
    DeviceRepository repository(store());
    const QUuid refused = QUuid::createUuid(), later = QUuid::createUuid();
    store().persistentContainer(); // the schema exists before the trigger goes in
    RawStore raw(storePath);
    raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON Device BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(refusal(repository.create(Device(refused, QStringLiteral("a")))), StoreReason::writeFailed);
    EXPECT_TRUE(console->contains(QStringLiteral("Create error: ")));
    raw.exec("DROP TRIGGER refuse");
    EXPECT_TRUE(repository.create(Device(later, QStringLiteral("b"))));
    const auto all = repository.fetchAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->id, later);
}

TEST_F(DeviceRepositoryTest, EverySavedChangeIsReportedToObserversOfAnyRepositoryOnTheStore) {
    DeviceRepository watched(store()), other(store());
    QStringList reports;
    auto subscription = watched.observeChanges([&](const TrackedDeviceChange& c) {
        const char* kinds[] = {"created", "updated", "deleted"};
        QString line = QString::fromLatin1(kinds[int(c.kind)]) + QLatin1Char(' ') + c.id.toString();
        if (c.location) line += QStringLiteral(" @%1,%2").arg(c.location->latitude).arg(c.location->longitude);
        reports << line;
    });
    const QUuid id = QUuid::createUuid();
    const QString i = id.toString();
    ASSERT_TRUE(other.create(Device(id, QStringLiteral("Pods"), std::nullopt, Location{1, 2})));
    // Nothing saved, nothing reported.
    EXPECT_EQ(refusal(other.create(Device(id, QStringLiteral("Pods")))), StoreReason::alreadyStored);
    ASSERT_TRUE(watched.update(Device(id, QStringLiteral("Pods"), std::nullopt, Location{3, 4})));
    ASSERT_TRUE(other.deleteDevice(Device(id, QStringLiteral("Pods"))));
    EXPECT_EQ(reports, QStringList({"created " + i + " @1,2", "updated " + i + " @3,4", "deleted " + i}));

    subscription.cancel();
    ASSERT_TRUE(other.create(Device(id, QStringLiteral("Pods"))));
    EXPECT_EQ(reports.size(), 3);
}

} // namespace
} // namespace lumivex::testing
