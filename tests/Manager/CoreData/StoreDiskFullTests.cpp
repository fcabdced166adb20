#include "StoreTestSupport.h"

#include "Manager/CoreData/DeviceRepository.h"
#include "Support/SmallDisk.h"

#include <QUuid>

namespace lumivex::testing {
namespace {

// A store on a small file system of its own, which the tests fill and empty again. No save
// may stop the app: a failure is returned, said once, shown through historyStatus(), and
// what was written waits for room.
class StoreDiskFullTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        disk = std::make_unique<SmallDisk>(tempDir->filePath(QStringLiteral("disk")));
        if (!disk->isMounted()) GTEST_SKIP() << disk->problem().toStdString();
        storePath = disk->path(QStringLiteral("Korvanta.sqlite"));
        store_ = std::make_unique<CoreDataManager>(storePath);
        statusSubscription = store().historyStatus().sink([this](const Status& s) { statuses.push_back(s); });
    }
    void TearDown() override {
        statusSubscription.cancel();
        StoreTest::TearDown(); // the store closes before its disk goes
        disk.reset();
    }
    CoreDataManager::Write<BLEDevice> writeDevice(int i) {
        return store().saveBLERecord(scanDate, QUuid::createUuidV5(QUuid(), QString::number(i)),
                                     QStringLiteral("device %1").arg(i), false);
    }
    // Whether the statuses sent so far read: ok, then failed for `reason`, then (if `healed`) ok.
    QStringList statusTrail() const {
        QStringList trail;
        for (const Status& s : statuses)
            trail << (s                                     ? QStringLiteral("ok")
                      : s.error().is(StoreReason::diskFull) ? QStringLiteral("disk full")
                                                            : QStringLiteral("failed"));
        return trail;
    }

    std::unique_ptr<SmallDisk> disk;
    AnyCancellable statusSubscription;
    std::vector<Status> statuses;
    const QDateTime scanDate = QDateTime::currentDateTimeUtc();
};

TEST_F(StoreDiskFullTest, SavesDuringAScanFailWithoutStoppingAndAreWrittenOnceThereIsRoom) {
    ASSERT_TRUE(writeDevice(0).saved);
    ASSERT_TRUE(disk->fill());
    for (int i = 1; i <= 40; ++i) {
        const auto written = writeDevice(i);
        ASSERT_FALSE(written.saved) << i;
        EXPECT_TRUE(written.saved.error().is(StoreReason::diskFull))
            << written.saved.error().description().toStdString();
        EXPECT_TRUE(written.kept); // pending, not lost
    }
    EXPECT_EQ(statusTrail(), (QStringList{"ok", "disk full"}));
    // Said once, not once per record, and the retries while full say nothing more.
    advance(CoreDataManager::retrySeconds * 3);
    EXPECT_EQ(console->lines().filter(QStringLiteral("Save error: ")).size(), 1)
        << console->lines().join('\n').toStdString();

    // Room again: the retry that comes by itself writes everything the scan wanted kept.
    disk->empty();
    advance(CoreDataManager::retrySeconds);
    EXPECT_EQ(statusTrail(), (QStringList{"ok", "disk full", "ok"}));
    reopen();
    EXPECT_EQ(bleHistory().size(), 41u);
}

TEST_F(StoreDiskFullTest, AStoreThatCannotOpenOnAFullDiskKeepsNoHistoryUntilThereIsRoom) {
    ASSERT_TRUE(writeDevice(0).saved);
    auto repository = std::make_shared<DeviceRepository>(store());
    ASSERT_TRUE(repository->create(Device(QUuid::createUuid(), QStringLiteral("My Pods"))));
    store_.reset();
    ASSERT_TRUE(disk->fill());

    // As a start on a full disk: nothing stops, every use says what is wrong.
    reopen();
    statusSubscription = store().historyStatus().sink([this](const Status& s) { statuses.push_back(s); });
    const Status loaded = store().loadStore();
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.error().is(StoreReason::diskFull)) << loaded.error().description().toStdString();
    EXPECT_STREQ(storeProblemTextKey(loaded.error()), "messages.storeDiskFull");
    const auto written = writeDevice(1);
    EXPECT_FALSE(written.kept);
    EXPECT_TRUE(written.saved.error().is(StoreReason::diskFull));
    repository = std::make_shared<DeviceRepository>(store());
    EXPECT_FALSE(repository->fetchAllIfReadable());
    EXPECT_FALSE(repository->create(Device(QUuid::createUuid(), QStringLiteral("Keys"))));
    std::optional<Result<std::vector<SaveBLE>>> history;
    store().fetchBLEHistory([&](Result<std::vector<SaveBLE>> records) { history = std::move(records); });
    ASSERT_TRUE(waitUntil([&] { return history.has_value(); }));
    EXPECT_FALSE(*history);
    store().deleteAllRecords(BLEDevice::entityName);
    EXPECT_EQ(statusTrail().last(), QStringLiteral("disk full"));

    // Room again: the next use opens the store, and nothing of the old history was lost.
    disk->empty();
    advance(CoreDataManager::retrySeconds);
    EXPECT_TRUE(writeDevice(2).saved);
    EXPECT_EQ(statusTrail().last(), QStringLiteral("ok"));
    EXPECT_EQ(bleHistory().size(), 2u);
    const auto devices = repository->fetchAllIfReadable();
    ASSERT_TRUE(devices);
    EXPECT_EQ(devices->size(), 1u);
}

} // namespace
} // namespace lumivex::testing
