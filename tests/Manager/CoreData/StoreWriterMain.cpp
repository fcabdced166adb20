// Writes to a store as fast as it can until it is killed. After each save returns it
// prints one line naming what was saved, so the parent knows what must have survived:
//   W <name>   a Wi-Fi record (main context)
//   B <name>   a Bluetooth record (main context)
//   D <uuid>   a tracked device (background context)
#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/DeviceRepository.h"

#include <QDateTime>

#include <cstdio>
#include <string>
#include <unistd.h>

using namespace lumivex;

namespace {
void acknowledge(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // One write per line: a kill can cut the output between lines, never inside one.
    (void)::write(STDOUT_FILENO, bytes.constData(), std::size_t(bytes.size()));
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: store_writer STORE_FILE RUN_TAG\n");
        return 2;
    }
    const QString tag = QString::fromUtf8(argv[2]);
    CoreDataManager store(QString::fromUtf8(argv[1]));
    DeviceRepository repository(store);
    const QDateTime scanDate = QDateTime::currentDateTimeUtc();
    for (long i = 0;; ++i) {
        const QString name = tag + QLatin1Char('-') + QString::number(i);
        store.saveWiFiRecord(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250), name, i % 3 == 0, scanDate);
        acknowledge(QStringLiteral("W ") + name);
        if (i % 4 == 1) {
            store.saveBLERecord(scanDate, QUuid::createUuid(), name, false);
            acknowledge(QStringLiteral("B ") + name);
        }
        if (i % 5 == 2) {
            const Device device(QUuid::createUuid(), name, std::nullopt, Location{double(i), 1.0});
            if (repository.create(device)) acknowledge(QStringLiteral("D ") + device.id.toString(QUuid::WithoutBraces));
        }
    }
}
