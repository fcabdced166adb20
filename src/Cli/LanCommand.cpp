#include "CliCommand.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "Manager/CoreData/WiFiHostIdentity.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/UntrustedText.h"
#include "Platform/Lan/Evidence/CameraEvidenceGatherer.h"
#include "Platform/Lan/Ipv4.h"
#include "Platform/Lan/LanInterface.h"
#include "Platform/Lan/LanScanner.h"
#include "UI/Localization/L10n.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace lumivex::cli {

namespace {

// Less than this cannot ask a /24 once; more than a minute is no longer a sweep.
constexpr double minBudget = 0.2;
constexpr double maxBudget = 60;

QString jsonString(const std::optional<QString>& value) {
    if (!value) return QStringLiteral("null");
    const QByteArray array = QJsonDocument(QJsonArray{*value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString jsonBool(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString jsonCamera(const std::optional<CameraVerdict>& verdict) {
    if (!verdict) return QStringLiteral("null");
    const QJsonArray reasons = QJsonArray::fromStringList(verdict->reasonTexts());
    return QStringLiteral("{\"score\":%1,\"reasons\":%2}")
        .arg(jsonString(CameraVerdict::scoreText(verdict->score)),
             QString::fromUtf8(QJsonDocument(reasons).toJson(QJsonDocument::Compact)));
}

QString jsonLine(const LanHost& host, bool isNew, const std::optional<CameraVerdict>& verdict) {
    return QStringLiteral("{\"ip\":%1,\"mac\":%2,\"mask\":%3,\"brand\":%4,\"name\":%5,\"isLocalDevice\":%6,"
                          "\"camera\":%7,\"isNew\":%8}")
        .arg(jsonString(host.ip), jsonString(host.mac), jsonString(host.mask), jsonString(host.brand),
             jsonString(host.name), jsonBool(host.isLocalDevice), jsonCamera(verdict), jsonBool(isNew));
}

// Names come from the hosts themselves (DNS, mDNS, NetBIOS): printed escaped, one host per line.
QString textLine(const LanHost& host, bool isNew, const std::optional<CameraVerdict>& verdict) {
    auto shown = [](const std::optional<QString>& value) {
        return value ? UntrustedText::escapedForTerminal(*value) : QStringLiteral("-");
    };
    QString line =
        QStringLiteral("%1  %2  %3").arg(shown(host.ip), -15).arg(shown(host.mac), -17).arg(shown(host.name));
    if (host.brand) line += QStringLiteral("  (%1)").arg(shown(host.brand));
    if (host.isLocalDevice) line += QStringLiteral("  [this device]");
    if (isNew) line += QStringLiteral("  [new]");
    if (verdict) {
        line += QStringLiteral("  [%1").arg(CameraVerdict::scoreText(verdict->score));
        if (!verdict->reasons.empty()) line += QStringLiteral(": ") + verdict->reasonTexts().join(QStringLiteral(", "));
        line += QLatin1Char(']');
    }
    return line;
}

// The sweep found what the kernel's neighbour table shows: how to have every address asked.
QString unprivilegedNotice(const LanSweepStatus& status) {
    return QFileInfo(status.arpHelper).isFile() ? L10n::messagesSweepMayMissDevices().arg(status.arpHelper)
                                                : L10n::messagesSweepHelperMissing().arg(status.arpHelper);
}

// The network the sweep will run on, as the store keys it; asked of the kernel only.
std::optional<QString> networkToSweep(const LanSweepOptions& options) {
    const auto lan = LanInterface::resolve(options.interfaceName);
    if (!lan) return std::nullopt;
    return wifiNetworkKey(ipv4::toString(lan->address), ipv4::toString(lan->netmask));
}

// Lists the hosts of one sweep. With camera evidence, a host's line waits for its verdict
// (about a second), and the command ends once the sweep has ended and every verdict is in.
class CommandListener final : public LanScannerListener, public CameraEvidenceListener {
  public:
    CommandListener(bool json, QString interfaceName) : json_(json), interfaceName_(std::move(interfaceName)) {}
    int exitCode = 0;
    CameraEvidenceGatherer* camera = nullptr;
    // The last stored scan of the same network: hosts that were not in it are new.
    PreviousWiFiScan previousScan;

    void hostFound(const LanHost& host) override {
        if (camera && camera->examine(host)) return;
        print(host, std::nullopt);
    }
    void sweepFinished(LanSweepStatus status) override {
        if (status.truncated)
            printError(
                QStringLiteral("lumivex-scan lan: the subnet is large; only the /20 around this machine was swept"));
        if (status.clientIsolation)
            printError(QStringLiteral("lumivex-scan lan: %1").arg(LanSweepStatus::clientIsolationNotice()));
        if (status.unprivileged) printError(QStringLiteral("lumivex-scan lan: %1").arg(unprivilegedNotice(status)));
        sweepEnded_ = true;
        exitWhenDone();
    }
    void sweepFailed(const Error& error) override {
        printError(QStringLiteral("lumivex-scan lan: %1").arg(sentenceFor(error)));
        exitCode = 1;
        QCoreApplication::exit(1);
    }
    void cameraVerdict(const LanHost& host, const CameraVerdict& verdict) override {
        print(host, verdict);
        exitWhenDone();
    }
    void cameraEvidenceFailed(const LanHost& host, const Error& error) override {
        if (!warned_) printError(QStringLiteral("lumivex-scan lan: no camera verdict: %1").arg(error.message));
        warned_ = true;
        print(host, std::nullopt);
        exitWhenDone();
    }

  private:
    // Why the sweep could not run, in the user's language, by its reason.
    QString sentenceFor(const Error& error) const {
        if (error.domain != ErrorDomain::lan) return error.message;
        switch (error.reason<LanScanReason>()) {
        case LanScanReason::noInterface:
            return interfaceName_.isEmpty() ? L10n::messagesLanNoNetwork()
                                            : L10n::messagesLanNoSuchInterface().arg(interfaceName_);
        case LanScanReason::noAddress:
            return L10n::messagesLanNoAddress();
        case LanScanReason::notLocalNetwork:
            return L10n::messagesLanNotLocalNetwork();
        case LanScanReason::permission:
            return L10n::messagesLanPermission();
        case LanScanReason::socketError:
        case LanScanReason::helperMissing: // the sweep does without the helper
        case LanScanReason::helperRefused:
            break;
        }
        return L10n::messagesLanSweepFailed();
    }

    // JSON goes out host by host, as each is known, for programs that read along. The table
    // is for people: a header, then the hosts by address, once the sweep is over.
    void print(const LanHost& host, const std::optional<CameraVerdict>& verdict) {
        const bool isNew = previousScan.isNew(host.mac, host.ip);
        if (json_) return printLine(jsonLine(host, isNew, verdict));
        const auto address = host.ip ? ipv4::fromString(*host.ip) : std::nullopt;
        table_.push_back({address ? std::uint64_t(*address) : std::numeric_limits<std::uint64_t>::max(),
                          textLine(host, isNew, verdict)});
    }
    void printTable() {
        if (json_ || tablePrinted_) return;
        tablePrinted_ = true;
        std::stable_sort(table_.begin(), table_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        printLine(QStringLiteral("%1  %2  %3")
                      .arg(QStringLiteral("ADDRESS"), -15)
                      .arg(QStringLiteral("MAC"), -17)
                      .arg(QStringLiteral("NAME (MAKER)  [MARKS]")));
        for (const auto& [address, line] : table_)
            printLine(line);
    }
    void exitWhenDone() {
        if (!sweepEnded_ || (camera && camera->pending() != 0)) return;
        printTable();
        QCoreApplication::exit(0);
    }

    bool json_;
    QString interfaceName_; // as given on the command line; empty for the default route's
    bool sweepEnded_ = false;
    bool warned_ = false;
    std::vector<std::pair<std::uint64_t, QString>> table_;
    bool tablePrinted_ = false;
};

const QString usage = QStringLiteral("usage: lumivex-scan lan [--interface NAME] [--budget SECONDS] [--json] "
                                     "[--no-names] [--no-camera] [--unprivileged]");

int runLan(const QStringList& args, Services::Parts parts) {
    LanSweepOptions options;
    bool json = false;
    bool camera = true;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--json"))
            json = true;
        else if (arg == QLatin1String("--no-names"))
            options.lookUpNames = false;
        else if (arg == QLatin1String("--no-camera"))
            camera = false;
        else if (arg == QLatin1String("--unprivileged"))
            options.useRawSockets = false;
        else if (arg == QLatin1String("--interface") && i + 1 < args.size())
            options.interfaceName = args[++i];
        else if (arg == QLatin1String("--budget") && i + 1 < args.size()) {
            bool ok = false;
            options.budget = args[++i].toDouble(&ok);
            if (!ok || !(options.budget >= minBudget && options.budget <= maxBudget)) {
                printError(QStringLiteral("lumivex-scan lan: --budget takes seconds from %1 to %2")
                               .arg(minBudget)
                               .arg(maxBudget));
                return 2;
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printLine(usage);
            return 0;
        } else {
            printError(usage);
            return 2;
        }
    }
    // The failure reason is printed once, as the command's own last line.
    console::setSink([](const QString&) {});
    CommandListener listener(json, options.interfaceName);
    Services services(std::move(parts));
    std::unique_ptr<CameraEvidenceGatherer> evidence;
    if (camera) {
        CameraEvidenceOptions evidenceOptions;
        evidenceOptions.interfaceName = options.interfaceName;
        auto made = services.makeCameraEvidence(listener, evidenceOptions);
        if (made) {
            evidence = std::move(*made);
            listener.camera = evidence.get();
        } else {
            // The hosts are still worth listing.
            printError(QStringLiteral("lumivex-scan lan: no camera verdicts: %1").arg(made.error().description()));
        }
    }
    const auto scanner = services.makeLanScanner(listener, options);
    // The previous scan of this network is read first, from the app's store when it has one
    // (a machine that never stored a scan gets no store from this command). A store that
    // cannot be read only means that no host is marked new.
    const auto network = networkToSweep(options);
    if (network && QFileInfo::exists(services.storePath()) && services.store().loadStore()) {
        services.store().fetchPreviousWiFiScan(*network, QDateTime::currentDateTime(),
                                               [&listener, &scanner](Result<std::vector<SaveWifi>> records) {
                                                   if (records) listener.previousScan = PreviousWiFiScan(*records);
                                                   scanner->start();
                                               });
    } else {
        scanner->start();
    }
    const int code = QCoreApplication::exec();
    scanner->stop();
    if (evidence) evidence->stop();
    console::setSink({});
    return code != 0 ? code : listener.exitCode;
}

const CommandRegistration registration(
    QStringLiteral("lan"),
    Command{
        QStringLiteral("sweep the local network once, list its hosts and how much each looks like a camera "
                       "(needs a private network)"),
        runLan,
        false,
        usage,
        {{QStringLiteral("--interface NAME"), QStringLiteral("the network interface (default: the default route's)")},
         {QStringLiteral("--budget SECONDS"), QStringLiteral("how long the sweep may take")},
         {QStringLiteral("--json"), QStringLiteral("one JSON object per host, as each is found, instead of a table")},
         {QStringLiteral("--no-names"), QStringLiteral("no name look-ups (DNS, mDNS, NetBIOS)")},
         {QStringLiteral("--no-camera"), QStringLiteral("no camera verdicts (no ports or services asked)")},
         {QStringLiteral("--unprivileged"),
          QStringLiteral("no raw sockets: only what the kernel's neighbour table shows")}}});

} // namespace

} // namespace lumivex::cli
