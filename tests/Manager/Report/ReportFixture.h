#pragma once

#include "Manager/CoreData/StoreTestSupport.h"
#include "Manager/Report/EvidenceReport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace lumivex::testing {

// A store with a morning's look round a rented room: an earlier Wi-Fi scan of the network,
// then a Wi-Fi scan that finds a camera that was not there before, then a Bluetooth scan that
// hears the user's earbuds, a tracker and an unnamed device.
class ReportTest : public StoreTest {
  protected:
    static inline const QString network = QStringLiteral("192.168.1.0/24");
    static inline const QDateTime earlier = QDateTime::fromString(QStringLiteral("2025-05-01T07:00:00Z"), Qt::ISODate);
    static inline const QDateTime wifiDate =
        QDateTime::fromString(QStringLiteral("2025-05-01T12:03:22.125Z"), Qt::ISODateWithMs);
    static inline const QDateTime bleDate = QDateTime::fromString(QStringLiteral("2025-05-01T12:05:00Z"), Qt::ISODate);
    static inline const QUuid earbuds{QStringLiteral("{11111111-2222-3333-4444-555555555555}")};
    static inline const QUuid tracker{QStringLiteral("{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}")};
    static inline const QUuid nameless{QStringLiteral("{99999999-8888-7777-6666-555555555555}")};

    // Writes the scene. `cameraName` names the camera host (a test may make it hostile).
    void storeScene(const QString& cameraName = QStringLiteral("IPC-4F21"));

    // The report of the newest scan of each kind, as the app and the command line make it.
    EvidenceReport newestReport();

    // Writes the report's files into the temporary folder, in the catalogue's language.
    struct Written {
        QString pdf;
        QString json;
        QByteArray jsonBytes;
        QJsonObject document;
    };
    Written writeFiles(const EvidenceReport& report, const QString& stem = QStringLiteral("report"));

    // The PDF's text as pdftotext reads it, its lines run together (empty when it cannot).
    static QString pdfText(const QString& pdf);
    // What pdfinfo says about the PDF ("Page size", "Pages", ...).
    static QString pdfInfo(const QString& pdf);
};

} // namespace lumivex::testing
