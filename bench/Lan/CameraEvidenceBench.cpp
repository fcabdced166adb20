// One sweep with camera evidence, the way the Wi-Fi scan runs them: every host is handed to
// the evidence as the sweep reports it. Prints one tab-separated line:
//   hosts examined likely possible none failed last_host_s last_verdict_s after_last_host_s cpu_s
// (seconds from the start of the sweep; after_last_host_s is the figure that counts: how long
// after the last host was reported the last verdict came; cpu_s is the process's user + system
// time, sweep included). With --known FILE there is no sweep: the addresses in FILE (one a
// line) are examined all at once, as a port scanner given them would, and the times count from
// then; cpu_s is then the evidence's alone. With --ports FILE it writes "ADDRESS PORT,PORT" for
// every examined host with the TCP ports found open (RTSP ones included), to compare with a
// port scanner's.
// Run it inside the scanning namespace of a test network (bench/Lan/camera-bench.sh does):
//   camera_evidence_bench INTERFACE [--no-names] [--known FILE] [--ports FILE]
#include "Platform/Core/QtScheduler.h"
#include "Platform/Lan/Evidence/CameraEvidenceGatherer.h"
#include "Platform/Lan/LanScanner.h"
#include "Platform/Lan/MakerRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace lumivex;

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class Run final : public LanScannerListener, public CameraEvidenceListener {
  public:
    explicit Run(std::shared_ptr<const CameraRules> rules, const QString& interfaceName)
        : gatherer_(*this, std::move(rules), {.interfaceName = interfaceName}) {
        clock_.start();
    }

    void hostFound(const LanHost& host) override {
        ++hosts;
        lastHost = clock_.elapsed() / 1000.0;
        if (gatherer_.examine(host)) ++examined;
    }
    void sweepFinished(LanSweepStatus) override {
        sweepEnded_ = true;
        quitWhenDone();
    }
    // Without a sweep: every address at once.
    void examineAll(const QStringList& addresses) {
        sweepEnded_ = true;
        for (const QString& address : addresses)
            hostFound(LanHost{.ip = address});
    }
    void sweepFailed(const Error& error) override {
        std::fprintf(stderr, "sweep failed: %s\n", qPrintable(error.description()));
        QCoreApplication::exit(1);
    }
    void cameraVerdict(const LanHost& host, const CameraVerdict& verdict) override {
        lastVerdict = clock_.elapsed() / 1000.0;
        ++scores[verdict.score];
        QStringList open;
        for (const CameraFact& fact : verdict.evidence.facts)
            if (fact.kind == CameraFactKind::openPort || fact.kind == CameraFactKind::rtsp) open << fact.value;
        std::sort(open.begin(), open.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        ports[*host.ip] = open.join(QLatin1Char(','));
        quitWhenDone();
    }
    void cameraEvidenceFailed(const LanHost& host, const Error& error) override {
        lastVerdict = clock_.elapsed() / 1000.0;
        ++failed;
        std::fprintf(stderr, "%s: %s\n", qPrintable(*host.ip), qPrintable(error.description()));
        quitWhenDone();
    }

    int hosts = 0, examined = 0, failed = 0;
    double lastHost = 0, lastVerdict = 0;
    std::map<CameraScore, int> scores;
    std::map<QString, QString> ports;

  private:
    void quitWhenDone() {
        if (sweepEnded_ && gatherer_.pending() == 0) QCoreApplication::exit(0);
    }

    QElapsedTimer clock_;
    CameraEvidenceGatherer gatherer_;
    bool sweepEnded_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: camera_evidence_bench INTERFACE [--no-names] [--known FILE] [--ports FILE]\n");
        return 2;
    }
    Scheduler::install(std::make_shared<QtScheduler>());
    auto rules = CameraRules::load(CameraRules::bundledPath());
    if (!rules) {
        std::fprintf(stderr, "%s\n", qPrintable(rules.error().description()));
        return 1;
    }
    LanSweepOptions options;
    options.interfaceName = args[0];
    options.lookUpNames = !args.contains(QStringLiteral("--no-names"));
    auto option = [&args](const char* name) -> std::optional<QString> {
        const qsizetype at = args.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < args.size() ? std::optional(args[at + 1]) : std::nullopt;
    };
    // The sweep reads the maker registry; so that --known measures the evidence alone, read it first.
    MakerRegistry::shared();
    const double cpuBefore = option("--known") ? cpuSeconds() : 0;
    Run run(std::make_shared<const CameraRules>(std::move(*rules)), options.interfaceName);
    LanScanner scanner(run, options);
    if (const auto known = option("--known")) {
        QFile file(*known);
        if (!file.open(QIODevice::ReadOnly)) return 1;
        run.examineAll(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    } else {
        scanner.start();
    }
    const int code = QCoreApplication::exec();
    scanner.stop();
    if (code != 0) return code;

    if (const auto ports = option("--ports")) {
        QFile out(*ports);
        if (!out.open(QIODevice::WriteOnly)) return 1;
        for (const auto& [ip, open] : run.ports)
            out.write((ip + QLatin1Char(' ') + open + QLatin1Char('\n')).toUtf8());
    }
    std::printf("%d\t%d\t%d\t%d\t%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\n", run.hosts, run.examined,
                run.scores[CameraScore::likely], run.scores[CameraScore::possible], run.scores[CameraScore::noSign],
                run.failed, run.lastHost, run.lastVerdict, run.lastVerdict - run.lastHost, cpuSeconds() - cpuBefore);
    return 0;
}
