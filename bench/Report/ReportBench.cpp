// Usage: bench_report [hosts=250] [snapshots=3] [runs=7]
// Writes an evidence report of one Wi-Fi scan with `hosts` hosts (names, makers, a camera
// verdict on every tenth) and a camera scan with `snapshots` 1280x720 snapshots with rings,
// as "Save report" does after the user chose where: the JSON, its checksum, then the PDF, to
// a temporary folder. Prints, each as the median of the runs with the process's CPU time
// beside the wall time:
//   - the whole report (JSON + PDF, both files written)
//   - the same report without the snapshots, to show their share
//   - a peer on the same hosts: the straightforward way with Qt, one HTML table laid out by
//     QTextDocument and printed to QPdfWriter
// then runs again in a copy of itself pinned to core 0 (like `taskset -c 0`).
// Not measured: reading the scan back from the store (see store_bench), the save dialog, a
// real disk's flush (the temporary folder may be in memory), and the first use of the fonts
// (one warm-up run is left out).
#include "BenchSupport.h"

#include "Manager/Report/EvidenceReport.h"
#include "Manager/Report/ReportFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace lumivex;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

EvidenceReport makeReport(int hosts, int snapshots) {
    EvidenceReport report;
    report.written = QDateTime::currentDateTimeUtc();
    report.appVersion = QStringLiteral(LUMIVEX_VERSION);
    ReportScan wifi;
    wifi.kind = ReportScanKind::wifi;
    wifi.date = report.written.addSecs(-600);
    wifi.context = ScanContext::now(wifi.date);
    wifi.context->latitude = 52.52;
    wifi.context->longitude = 13.405;
    wifi.context->accuracyMeters = 20;
    wifi.context->gatewayMac = QStringLiteral("3C:A6:2F:00:00:01");
    wifi.subnet = QStringLiteral("10.0.0.0/23");
    for (int i = 0; i < hosts; ++i) {
        ReportHost host;
        host.own = i < 2;
        host.name = QStringLiteral("host-%1.guest.example-hotel.lan").arg(i);
        host.ip = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 2);
        host.mac = QStringLiteral("44:47:CC:00:%1:%2")
                       .arg(i / 256, 2, 16, QLatin1Char('0'))
                       .arg(i % 256, 2, 16, QLatin1Char('0'));
        host.maker = QStringLiteral("Maker %1 Technology Co., Ltd.").arg(i % 17);
        host.isNew = i % 7 == 0;
        if (i % 10 == 3) {
            CameraVerdict verdict;
            verdict.score = i % 20 == 3 ? CameraScore::likely : CameraScore::possible;
            verdict.reasons = {
                {QStringLiteral("rtspAnswer"), QStringLiteral("554"), QStringLiteral("answers RTSP on %1")},
                {QStringLiteral("onvifDevice"), QString(), QStringLiteral("ONVIF device")}};
            host.camera = verdict;
        }
        wifi.hosts.push_back(host);
    }
    report.scans.push_back(wifi);
    if (snapshots > 0) {
        ReportScan camera;
        camera.kind = ReportScanKind::camera;
        camera.date = report.written.addSecs(-120);
        camera.context = ScanContext::now(camera.date);
        for (int i = 0; i < snapshots; ++i) {
            // A grey picture with texture, as the filtered camera gives, with a ring on it.
            QImage picture(1280, 720, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    const int grey = (x * 7 + y * 3 + (x * y) % 23 + i * 11) & 0xFF;
                    line[x] = qRgb(grey, grey, grey);
                }
            }
            QPainter painter(&picture);
            painter.setPen(QPen(QColor(0xFF, 0xD6, 0x0A), 6));
            painter.drawEllipse(QPointF(640, 360), 40, 40);
            painter.end();
            camera.snapshots.push_back({camera.date.addSecs(i * 10), picture, 1, {}});
        }
        report.scans.push_back(camera);
    }
    return report;
}

// The peer: every host one row of an HTML table, laid out and paginated by QTextDocument.
void peer(const EvidenceReport& report, const QString& path) {
    QString html = QStringLiteral("<h1>Report</h1><table border=1 cellspacing=0>");
    for (const ReportHost& host : report.scans.front().hosts)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                    .arg(host.name->toHtmlEscaped(), *host.ip, *host.mac, host.maker->toHtmlEscaped(),
                         host.camera ? QStringLiteral("camera") : QString());
    html += QStringLiteral("</table>");
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Inter"), 9));
    doc.setHtml(html);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    doc.print(&writer);
}

struct Figure {
    double wall = 0;
    double cpu = 0;
};

Figure measure(int runs, const std::function<void()>& work) {
    work(); // warm-up: fonts and caches
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        bench::Stopwatch watch;
        work();
        wall.push_back(watch.wallSeconds() * 1000);
        cpu.push_back(watch.cpuSeconds() * 1000);
    }
    return {median(wall), median(cpu)};
}

void print(const char* what, const Figure& figure) {
    std::printf("%-44s median %7.1f ms   cpu median %7.1f ms\n", what, figure.wall, figure.cpu);
}

} // namespace

int main(int argc, char** argv) {
    const bool pinned = bench::pinIfAsked(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int hosts = argc > 1 ? std::atoi(argv[1]) : 250;
    const int snapshots = argc > 2 ? std::atoi(argv[2]) : 3;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
    std::printf("%s, %d core(s) allowed; %d hosts, %d snapshots, %d runs\n", pinned ? "Pinned to core 0" : "Not pinned",
                bench::allowedCores(), hosts, snapshots, runs);
    QTemporaryDir dir;
    const EvidenceReport full = makeReport(hosts, snapshots);
    const EvidenceReport hostsOnly = makeReport(hosts, 0);
    const ReportFiles files = ReportFiles::besidePdf(dir.filePath(QStringLiteral("report.pdf")));

    const Figure whole = measure(runs, [&] {
        if (!writeReportFiles(full, files, ReportPaper::a4)) std::printf("  (!) the report could not be written\n");
    });
    const QFileInfo pdf(files.pdf), json(files.json);
    print("report: JSON + PDF", whole);
    std::printf("%-44s PDF %lld KiB, JSON %lld KiB\n", "", pdf.size() / 1024, json.size() / 1024);
    print("report without the snapshots",
          measure(runs, [&] { (void)writeReportFiles(hostsOnly, files, ReportPaper::a4); }));
    const Figure peerFigure = measure(runs, [&] { peer(hostsOnly, dir.filePath(QStringLiteral("peer.pdf"))); });
    print("peer: HTML table through QTextDocument", peerFigure);
    std::printf("target: the whole report under 1000 ms: %s (%.0f ms)\n", whole.wall < 1000 ? "met" : "NOT met",
                whole.wall);
    return pinned ? 0 : bench::runPinnedCopy(argc, argv);
}
