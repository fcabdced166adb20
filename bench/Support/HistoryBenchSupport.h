#pragma once

// What the history benchmarks share: their clocks and a store filled with a year of scans.
#include "Manager/CoreData/BLEDevice.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/WiFiDevice.h"

#include <QDateTime>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace lumivex::bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the whole process, all threads.
inline double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `records` Wi-Fi and as many Bluetooth records: scans of 25 devices (one date each), ten
// minutes apart, over the last year. With `hostIdentity` the Wi-Fi hosts also keep their
// hardware address and network, as the scan screen stores them.
inline void fillHistory(CoreDataManager& store, int records, bool hostIdentity) {
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-365);
    ManagedObjectContext& context = store.context();
    for (int i = 0; i < records; ++i) {
        const QDateTime date = start.addSecs(qint64(i / 25) * 600);
        WiFiDevice wifi(context.insertNewObject(WiFiDevice::entityName));
        wifi.setIpWiFi(QStringLiteral("192.168.1.%1").arg(i % 25 + 1));
        wifi.setDateWiFi(date);
        wifi.setNameWiFi(i % 7 ? std::optional(QStringLiteral("host-%1.lan").arg(i % 25)) : std::nullopt);
        wifi.setIsTrackedWiFi(i % 25 < 2);
        if (hostIdentity) {
            // Mostly the same devices from scan to scan, a new one now and then.
            wifi.setMacWiFi(QStringLiteral("44:47:CC:00:%1:%2")
                                .arg(i % 25 == 24 ? i / 25 % 256 : 0, 2, 16, QLatin1Char('0'))
                                .arg(i % 25, 2, 16, QLatin1Char('0')));
            wifi.setNetworkWiFi(QStringLiteral("192.168.1.0/24"));
        }
        BLEDevice ble(context.insertNewObject(BLEDevice::entityName));
        ble.setDateBLE(date);
        ble.setIdBLE(QUuid::createUuid());
        ble.setNameBLE(QStringLiteral("Device %1").arg(i % 25));
        ble.setIsTrackedBLE(i % 25 == 0);
        if (i % 5000 == 4999) (void)store.saveContext();
    }
    (void)store.saveContext();
}

} // namespace lumivex::bench
