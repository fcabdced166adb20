#include "CliCommand.h"
#include "StoreAccess.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/Report/ReportFiles.h"
#include "Manager/Report/ReportJson.h"
#include "Manager/Report/ReportReader.h"
#include "Manager/Report/ReportSummary.h"
#include "UI/Localization/Catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>

namespace lumivex::cli {

namespace {

const char* kUsage =
    "usage: lumivex-scan report (--last wifi|ble|all | --scan DATE [--kind wifi|ble|all]) [--pdf FILE] [--json FILE]\n"
    "                           [--paper a4|letter] [--lang LANGUAGE]\n"
    "  Writes an evidence report of scans the app stored: a PDF for people and a JSON for machines.\n"
    "  --last      the newest stored scan of the kind (all: the newest of each kind)\n"
    "  --scan      the scans made at DATE, in this computer's time zone: YYYY-MM-DD (that day),\n"
    "              YYYY-MM-DDTHH:MM (that minute, as the history lists it), YYYY-MM-DDTHH:MM:SS,\n"
    "              or a scan's exact \"date\" from an earlier report's JSON\n"
    "  --kind      with --scan: only the Wi-Fi or Bluetooth scans of that time (default all)\n"
    "  --pdf       where the PDF goes; the JSON goes beside it unless --json says otherwise\n"
    "  --json      where the JSON goes; without --pdf only the JSON is written\n"
    "  --paper     the PDF's paper (by default the locale's)\n"
    "  --lang      the report's language (by default the user's)";

const QString command = QStringLiteral("lumivex-scan report");

int usageError(const QString& what) {
    printError(QStringLiteral("%1: %2\n%3").arg(command, what, QString::fromLatin1(kUsage)));
    return 2;
}

std::optional<std::vector<ScanKind>> kindsOf(const QString& text) {
    if (text == QLatin1String("wifi")) return std::vector<ScanKind>{ScanKind::wifi};
    if (text == QLatin1String("ble")) return std::vector<ScanKind>{ScanKind::ble};
    if (text == QLatin1String("all")) return std::vector<ScanKind>{ScanKind::wifi, ScanKind::ble};
    return std::nullopt;
}

// The span of time a DATE names: a day, a minute, a second, or one instant.
std::optional<std::pair<QDateTime, QDateTime>> spanOf(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression day(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    static const QRegularExpression minute(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}$)"));
    static const QRegularExpression second(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}:\d{2}$)"));
    if (day.match(t).hasMatch()) {
        const QDate date = QDate::fromString(t, Qt::ISODate);
        if (!date.isValid()) return std::nullopt;
        return std::pair{date.startOfDay(), date.addDays(1).startOfDay()};
    }
    QString iso = t;
    iso.replace(u' ', u'T');
    if (minute.match(t).hasMatch() || second.match(t).hasMatch()) {
        const QDateTime start = QDateTime::fromString(iso, Qt::ISODate);
        if (!start.isValid()) return std::nullopt;
        return std::pair{start, start.addSecs(minute.match(t).hasMatch() ? 60 : 1)};
    }
    // An exact date with its offset, as a report's JSON gives it.
    const QDateTime exact = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!exact.isValid() || exact.timeSpec() == Qt::LocalTime) return std::nullopt;
    return std::pair{exact, exact.addMSecs(1)};
}

int runReport(const QStringList& args, Services::Parts parts) {
    std::optional<std::vector<ScanKind>> last;
    std::optional<std::pair<QDateTime, QDateTime>> span;
    std::vector<ScanKind> kinds{ScanKind::wifi, ScanKind::ble};
    QString pdfPath, jsonPath, language;
    std::optional<ReportPaper> paper;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            printLine(QString::fromLatin1(kUsage));
            return 0;
        }
        if (!hasValue) return usageError(QStringLiteral("unexpected \"%1\"").arg(a));
        const QString value = args[++i];
        if (a == QLatin1String("--last")) {
            last = kindsOf(value);
            if (!last) return usageError(QStringLiteral("--last is wifi, ble or all"));
        } else if (a == QLatin1String("--scan")) {
            span = spanOf(value);
            if (!span) return usageError(QStringLiteral("--scan needs a date such as 2025-05-01T14:03"));
        } else if (a == QLatin1String("--kind")) {
            const auto chosen = kindsOf(value);
            if (!chosen) return usageError(QStringLiteral("--kind is wifi, ble or all"));
            kinds = *chosen;
        } else if (a == QLatin1String("--pdf")) {
            pdfPath = value;
        } else if (a == QLatin1String("--json")) {
            jsonPath = value;
        } else if (a == QLatin1String("--paper")) {
            if (value == QLatin1String("a4")) {
                paper = ReportPaper::a4;
            } else if (value == QLatin1String("letter")) {
                paper = ReportPaper::letter;
            } else {
                return usageError(QStringLiteral("--paper is a4 or letter"));
            }
        } else if (a == QLatin1String("--lang")) {
            language = value;
        } else {
            return usageError(QStringLiteral("unexpected \"%1\"").arg(a));
        }
    }
    if (last.has_value() == span.has_value()) return usageError(QStringLiteral("give either --last or --scan"));
    if (pdfPath.isEmpty() && jsonPath.isEmpty()) return usageError(QStringLiteral("give --pdf or --json (or both)"));
    if (!language.isEmpty()) Catalogue::setLanguage(language);

    Services services(std::move(parts));
    // Reading needs a store the app has written; this command never makes one.
    if (!QFileInfo(services.storePath()).isFile()) {
        printError(QStringLiteral("%1: there is no stored scan yet (no store at %2): scan with the app first")
                       .arg(command, QDir::toNativeSeparators(services.storePath())));
        return 1;
    }
    if (!openStoreOrExplain(command, services.store())) return 1;

    ReportReader reader(services.store().persistentContainer());
    EvidenceReport report;
    report.written = QDateTime::currentDateTimeUtc();
    report.appVersion = QStringLiteral(LUMIVEX_VERSION);
    for (ScanKind kind : last ? *last : kinds) {
        if (last) {
            auto newest = reader.newest(kind);
            if (!newest) {
                printError(command + QStringLiteral(": ") + newest.error().description());
                return 1;
            }
            if (*newest) report.scans.push_back(std::move(**newest));
        } else {
            auto scans = reader.between(kind, span->first, span->second);
            if (!scans) {
                printError(command + QStringLiteral(": ") + scans.error().description());
                return 1;
            }
            for (auto& scan : *scans)
                report.scans.push_back(std::move(scan));
        }
    }
    if (report.isEmpty()) {
        printError(command + QStringLiteral(": no stored scan matches (see the History tab, or try --last all)"));
        return 1;
    }

    const QString summary = summarySentence(findingsOf(report));
    if (pdfPath.isEmpty()) {
        QSaveFile file(jsonPath);
        const QByteArray json = reportJson(report, summary, Catalogue::language());
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
            printError(QStringLiteral("%1: %2 could not be written (%3)").arg(command, jsonPath, file.errorString()));
            return 1;
        }
        printLine(summary);
        printLine(QStringLiteral("JSON: ") + QDir::toNativeSeparators(jsonPath));
        return 0;
    }
    ReportFiles files = ReportFiles::besidePdf(pdfPath);
    if (!jsonPath.isEmpty()) files.json = jsonPath;
    if (auto written = writeReportFiles(report, files, paper.value_or(paperForLocale())); !written) {
        printError(command + QStringLiteral(": ") + written.error().description());
        return 1;
    }
    printLine(summary);
    printLine(QStringLiteral("PDF: ") + QDir::toNativeSeparators(files.pdf));
    printLine(QStringLiteral("JSON: ") + QDir::toNativeSeparators(files.json));
    return 0;
}

const CommandRegistration
    registration(QStringLiteral("report"),
                 Command{QStringLiteral("evidence report of stored scans: a PDF and a JSON with the same facts"),
                         runReport, true, QString::fromLatin1(kUsage)});

} // namespace

} // namespace lumivex::cli
