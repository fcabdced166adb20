#include "ReportPdfWriter.h"

#include "ReportReason.h"
#include "ReportTime.h"

#include "Manager/Bluetooth/DistanceEstimate.h"
#include "Platform/Core/UntrustedText.h"
#include "UI/Localization/Catalogue.h"
#include "UI/Localization/L10n.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace lumivex {

namespace {

constexpr int dpi = 300;
constexpr double marginMm = 18;
const QColor textColor(0x1C, 0x1C, 0x1E);
const QColor secondary(0x5C, 0x5C, 0x63); // 6.4:1 on white
const QColor accent(0x1A, 0x5F, 0xC8);    // 5.9:1 on white
const QColor alarm(0xB0, 0x1E, 0x1E);     // 7.3:1 on white
const QColor calm(0x1B, 0x5E, 0x20);      // 7.9:1 on white
const QColor rule(0xD8, 0xD8, 0xDE);

double px(double points) {
    return points * dpi / 72.0;
}

// Inter swaps in case-sensitive forms of "-", ":", "+" and brackets next to capitals and
// digits ("UTC+02:00"); those glyphs map to no character, so a reader copying from the PDF
// (or a search in it) would lose them. Without shaping, Latin text keeps the plain glyphs;
// scripts that need shaping still get it.
QFont face(double points, QFont::Weight weight = QFont::Normal, bool italic = false) {
    QFont font(QStringLiteral("Inter"));
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QFont mono(double points) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(points);
    return font;
}

// Words from the catalogue for what the checks found, as the screens say them.
QString fromCatalogue(const QString& key, const QString& fallback) {
    return Catalogue::contains(key) ? Catalogue::text(key) : fallback;
}
QString scoreWords(CameraScore score) {
    return Catalogue::text(QStringLiteral("evidence.score.") + CameraVerdict::scoreCode(score));
}
QString reasonWords(const CameraReason& reason) {
    const QString words = fromCatalogue(QStringLiteral("evidence.reason.") + reason.code, reason.english);
    return words.contains(QLatin1String("%1")) ? words.arg(reason.argument) : words;
}
QString kindWords(DeviceKind kind) {
    return Catalogue::text(QStringLiteral("evidence.ble.kind.") + toString(kind));
}
QString reasonWords(const DeviceReason& reason) {
    return fromCatalogue(QStringLiteral("evidence.ble.") + reason.code, reason.text);
}

// Text from elsewhere, on one line as it arrived, hidden characters written out.
QString shown(const QString& text) {
    return UntrustedText::escapedForTerminal(text);
}
QString shownOr(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? shown(*text) : L10n::reportNotKnown();
}

// One laid-out paragraph: wraps between words, or anywhere in a word too long for the line,
// always left to right (a name's own right-to-left letters still read right to left).
class Paragraph {
  public:
    Paragraph(const QString& text, const QFont& font, const QColor& color, double width, QPaintDevice* device,
              QList<QTextLayout::FormatRange> formats = {})
        : color_(color), layout_(std::make_shared<QTextLayout>(text, font, device)) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(Qt::LeftToRight);
        layout_->setTextOption(option);
        layout_->setFormats(formats);
        layout_->setCacheEnabled(true);
        const double leading = QFontMetricsF(font, device).leading();
        layout_->beginLayout();
        double y = 0;
        for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height() + leading;
        }
        layout_->endLayout();
        height_ = y;
    }
    double height() const { return height_; }
    void draw(QPainter& painter, QPointF at) const {
        painter.setPen(color_);
        layout_->draw(&painter, at);
    }

  private:
    QColor color_;
    std::shared_ptr<QTextLayout> layout_;
    double height_ = 0;
};

// A piece of the page that is never split: measured first, drawn once its place is known.
struct Block {
    double height = 0;
    double spaceAfter = 0;
    bool keepWithNext = false; // a heading stays on the page of what it heads
    std::function<void(QPainter&, QPointF)> draw;
};

// Lays blocks out on pages of one size, then draws them with the frame of each page.
class PageFlow {
  public:
    PageFlow(QPdfWriter& writer, const ReportPdfOptions& options) : writer_(writer), options_(options) {
        margin_ = writer.resolution() * marginMm / 25.4;
        width_ = writer.width() - 2 * margin_;
        footer_ = px(24);
        bottom_ = writer.height() - margin_ - footer_;
    }

    double width() const { return width_; }
    QPaintDevice* device() const { return &writer_; }
    void add(Block block) { blocks_.push_back(std::move(block)); }

    Paragraph paragraph(const QString& text, const QFont& font, const QColor& color, double indent = 0,
                        QList<QTextLayout::FormatRange> formats = {}) const {
        return Paragraph(text, font, color, width_ - indent, &writer_, std::move(formats));
    }

    // A paragraph as a block of its own.
    void addText(const QString& text, const QFont& font, const QColor& color, double spaceAfter,
                 bool keepWithNext = false, double indent = 0) {
        const Paragraph p = paragraph(text, font, color, indent);
        add({p.height(), spaceAfter, keepWithNext,
             [p, indent](QPainter& painter, QPointF at) { p.draw(painter, at + QPointF(indent, 0)); }});
    }

    bool paint() {
        // Where each block goes: a block that does not fit starts the next page, with the
        // headings that lead to it.
        std::vector<std::pair<int, double>> places(blocks_.size());
        int page = 0;
        double y = margin_;
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            double needed = blocks_[i].height;
            for (std::size_t j = i; blocks_[j].keepWithNext && j + 1 < blocks_.size(); ++j)
                needed += blocks_[j].spaceAfter + blocks_[j + 1].height;
            if (y + needed > bottom_ && y > margin_ + 0.5) {
                ++page;
                y = margin_;
            }
            places[i] = {page, y};
            y += blocks_[i].height + blocks_[i].spaceAfter;
        }
        const int pages = page + 1;

        QPainter painter;
        if (!painter.begin(&writer_)) return false;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        int current = 0;
        drawFrame(painter, current, pages);
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            while (places[i].first > current) {
                writer_.newPage();
                drawFrame(painter, ++current, pages);
            }
            blocks_[i].draw(painter, QPointF(margin_, places[i].second));
        }
        return painter.end();
    }

  private:
    void drawFrame(QPainter& painter, int page, int pages) {
        painter.fillRect(QRectF(0, 0, writer_.width(), px(5)), accent);
        const double top = writer_.height() - margin_ - footer_ + px(8);
        painter.setPen(QPen(rule, px(0.5)));
        painter.drawLine(QPointF(margin_, top), QPointF(margin_ + width_, top));
        const QString pageText = L10n::reportPage().arg(page + 1).arg(pages);
        const double numberWidth = QFontMetricsF(face(7.5), &writer_).horizontalAdvance(pageText) + px(2);
        const QString checksum = L10n::reportChecksum().arg(shown(options_.jsonFileName), options_.jsonSha256);
        const Paragraph sum(checksum, mono(6.5), secondary, width_ - numberWidth - px(12), &writer_);
        sum.draw(painter, QPointF(margin_, top + px(4)));
        painter.setPen(secondary);
        painter.setFont(face(7.5));
        painter.drawText(QRectF(margin_ + width_ - numberWidth, top + px(4), numberWidth, px(12)),
                         Qt::AlignRight | Qt::AlignTop, pageText);
    }

    QPdfWriter& writer_;
    const ReportPdfOptions& options_;
    std::vector<Block> blocks_;
    double margin_ = 0, width_ = 0, footer_ = 0, bottom_ = 0;
};

QString dateText(const QDateTime& utc, const std::optional<ScanContext>& context, const QLocale& locale) {
    const QDateTime local = inScanZone(utc, context);
    const int offset = local.offsetFromUtc();
    const QString sign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const QString utcOffset = QStringLiteral("UTC%1%2:%3")
                                  .arg(sign)
                                  .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                  .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    QString zone = utcOffset;
    if (context && !context->timeZone.isEmpty()) zone += QStringLiteral(", ") + shown(context->timeZone);
    const QString text = QStringLiteral("%1, %2 (%3)")
                             .arg(locale.toString(local.date(), QLocale::LongFormat),
                                  local.time().toString(QStringLiteral("HH:mm:ss")), zone);
    return knowsScanZone(context) ? text : L10n::reportTimeZoneGuessed().arg(text);
}

QString positionText(const ScanContext& context, const QLocale& locale) {
    if (!context.latitude || !context.longitude) return L10n::reportNotKnown();
    // Coordinates keep the point whatever the language: a comma would run into the separator.
    const QString lat = QString::number(*context.latitude, 'f', 5);
    const QString lon = QString::number(*context.longitude, 'f', 5);
    if (!context.accuracyMeters) return L10n::reportPosition().arg(lat, lon);
    return L10n::reportPositionAccuracy().arg(lat, lon, locale.toString(*context.accuracyMeters, 'f', 0));
}

// A table of facts: the label in small letters above its value.
void addFacts(PageFlow& flow, const std::vector<std::pair<QString, QString>>& facts, bool keepWithNext) {
    const double column = flow.width() * 0.32;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const Paragraph label(facts[i].first, face(8.5), secondary, column - px(8), flow.device());
        const Paragraph value(facts[i].second, face(9.5), textColor, flow.width() - column, flow.device());
        const bool last = i + 1 == facts.size();
        flow.add({std::max(label.height(), value.height()), last ? px(8) : px(3), !last || keepWithNext,
                  [label, value, column](QPainter& painter, QPointF at) {
                      label.draw(painter, at + QPointF(0, px(0.8)));
                      value.draw(painter, at + QPointF(column, 0));
                  }});
    }
}

// A card for one host or device: a title line with marks, then lines of facts and reasons.
struct Card {
    QString title;
    bool titleMuted = false; // no name: "(no name)" in grey
    QStringList marks;       // "New", "likely camera": after the title, in colour
    bool alarming = false;   // the marks speak of a camera or a tracker
    QStringList facts;       // "IP address 10.0.0.5", one per line part
    QString verdictLabel;    // "Camera check" / "Looks like"
    QString verdict;         // "likely camera"
    QStringList reasons;
};

void addCard(PageFlow& flow, const Card& card, const QColor& border) {
    const double inset = px(10);
    const double inner = flow.width() - 2 * inset;
    QString titleLine = card.title;
    QList<QTextLayout::FormatRange> formats;
    if (!card.marks.isEmpty()) {
        const QString marks = QStringLiteral("   ") + card.marks.join(QStringLiteral(" · "));
        QTextCharFormat format;
        format.setForeground(card.alarming ? alarm : accent);
        format.setFont(face(9, QFont::DemiBold));
        formats.append({int(titleLine.size()), int(marks.size()), format});
        titleLine += marks;
    }
    std::vector<std::pair<Paragraph, double>> lines; // with its indent
    auto line = [&](Paragraph p, double indent = 0) { lines.emplace_back(std::move(p), indent); };
    line(Paragraph(titleLine, face(11, QFont::DemiBold, card.titleMuted), card.titleMuted ? secondary : textColor,
                   inner, flow.device(), formats));
    if (!card.facts.isEmpty())
        line(Paragraph(card.facts.join(QStringLiteral("   ·   ")), face(9), textColor, inner, flow.device()));
    if (!card.verdict.isEmpty()) {
        const QString text = card.verdictLabel + QStringLiteral(": ") + card.verdict;
        QTextCharFormat bold;
        bold.setFont(face(9, QFont::DemiBold));
        bold.setForeground(card.alarming ? alarm : textColor);
        line(Paragraph(text, face(9), textColor, inner, flow.device(),
                       {{int(card.verdictLabel.size() + 2), int(card.verdict.size()), bold}}));
    }
    for (const QString& reason : card.reasons)
        line(Paragraph(QStringLiteral("•  ") + reason, face(9), secondary, inner - px(10), flow.device()), px(10));
    double height = 2 * px(7);
    for (const auto& [p, indent] : lines)
        height += p.height() + px(2);
    flow.add(
        {height, px(6), false, [lines, border, height, inset, width = flow.width()](QPainter& painter, QPointF at) {
             painter.setPen(QPen(border, px(0.8)));
             painter.setBrush(Qt::NoBrush);
             painter.drawRoundedRect(QRectF(at, QSizeF(width, height)), px(8), px(8));
             double y = at.y() + px(7);
             for (const auto& [p, indent] : lines) {
                 p.draw(painter, QPointF(at.x() + inset + indent, y));
                 y += p.height() + px(2);
             }
         }});
}

QString distanceText(int rssi, const QLocale& locale) {
    const auto metres = estimatedDistanceMeters(rssi);
    if (!metres) return QString::number(rssi) + QStringLiteral(" dBm");
    return L10n::reportSignalValue().arg(rssi).arg(locale.toString(*metres, 'f', 1),
                                                   locale.toString(*metres * 3.281, 'f', 1));
}

Card hostCard(const ReportHost& host) {
    Card card;
    card.title = ReportPdfWriter::shownName(host.name);
    card.titleMuted = !host.name || host.name->isEmpty();
    if (host.isNew) card.marks << L10n::wifiNew();
    if (host.camera && host.camera->score != CameraScore::noSign) {
        card.marks << scoreWords(host.camera->score);
        card.alarming = true;
    }
    card.facts << L10n::reportIp() + QStringLiteral(" ") + shownOr(host.ip)
               << L10n::reportMac() + QStringLiteral(" ") + shownOr(host.mac)
               << L10n::reportMaker() + QStringLiteral(" ") + shownOr(host.maker);
    if (host.camera) {
        card.verdictLabel = L10n::reportVerdict();
        card.verdict = scoreWords(host.camera->score);
        for (const CameraReason& reason : host.camera->reasons)
            card.reasons << shown(reasonWords(reason));
    }
    return card;
}

Card deviceCard(const ReportDevice& device, const QLocale& locale) {
    Card card;
    card.title = ReportPdfWriter::shownName(device.name);
    card.titleMuted = !device.name || device.name->isEmpty();
    const bool alarming =
        device.verdict && (device.verdict->kind == DeviceKind::camera || device.verdict->kind == DeviceKind::tracker);
    if (alarming) {
        card.marks << kindWords(device.verdict->kind);
        card.alarming = true;
    }
    card.facts << L10n::reportBluetoothId() + QStringLiteral(" ") +
                      (device.id ? device.id->toString(QUuid::WithoutBraces).toUpper() : L10n::reportNotKnown());
    card.facts << L10n::reportSignal() + QStringLiteral(" ") +
                      (device.strongestRssi ? distanceText(*device.strongestRssi, locale) : L10n::reportNotKnown());
    if (device.verdict) {
        card.verdictLabel = L10n::reportKind();
        card.verdict = kindWords(device.verdict->kind);
        for (const DeviceReason& reason : device.verdict->reasons)
            card.reasons << shown(reasonWords(reason));
    }
    return card;
}

QString glintsText(int glints) {
    if (glints == 0) return L10n::reportGlintsNone();
    return glints == 1 ? L10n::reportGlintsOne() : L10n::reportGlintsOther().arg(glints);
}

void addGroupHeading(PageFlow& flow, bool own) {
    flow.addText(own ? L10n::scannerFavorite() : L10n::scannerSuspicious(), face(11, QFont::DemiBold),
                 own ? accent : alarm, px(5), true);
}

void addScan(PageFlow& flow, const ReportScan& scan, const QLocale& locale) {
    const QString heading = scan.kind == ReportScanKind::wifi  ? L10n::reportWifiScan()
                            : scan.kind == ReportScanKind::ble ? L10n::reportBleScan()
                                                               : L10n::reportCameraScan();
    flow.add({px(6), 0, true, [width = flow.width()](QPainter& painter, QPointF at) {
                  painter.setPen(QPen(rule, px(0.6)));
                  painter.drawLine(at, at + QPointF(width, 0));
              }});
    flow.addText(heading, face(15, QFont::DemiBold), textColor, px(6), true);

    std::vector<std::pair<QString, QString>> facts;
    facts.emplace_back(L10n::reportTime(), dateText(scan.date, scan.context, locale));
    if (scan.kind != ReportScanKind::camera) {
        facts.emplace_back(L10n::reportPlace(),
                           scan.context ? positionText(*scan.context, locale) : L10n::reportNotStored());
    } else if (scan.context && scan.context->latitude) {
        facts.emplace_back(L10n::reportPlace(), positionText(*scan.context, locale));
    }
    if (scan.kind == ReportScanKind::wifi) {
        facts.emplace_back(L10n::reportNetwork(), shownOr(scan.subnet));
        facts.emplace_back(L10n::reportGateway(),
                           scan.context ? shownOr(scan.context->gatewayMac) : L10n::reportNotStored());
    }
    if (scan.context && !scan.context->appVersion.isEmpty())
        facts.emplace_back(L10n::reportRecordedWith(), L10n::reportAppName().arg(shown(scan.context->appVersion)));
    addFacts(flow, facts, true);

    if (scan.kind == ReportScanKind::camera) {
        int number = 0;
        for (const ReportSnapshot& snapshot : scan.snapshots) {
            ++number;
            const QDateTime taken = inScanZone(snapshot.taken, scan.context);
            flow.addText(
                L10n::reportSnapshotTitle().arg(number).arg(locale.toString(taken.time(), QStringLiteral("HH:mm:ss"))) +
                    QStringLiteral(" — ") + glintsText(snapshot.glints),
                face(10, QFont::DemiBold), textColor, px(4), true);
            if (snapshot.picture.isNull()) continue;
            const QSizeF natural = snapshot.picture.size();
            double width = flow.width();
            double height = width * natural.height() / natural.width();
            const double maxHeight = px(300);
            if (height > maxHeight) {
                height = maxHeight;
                width = height * natural.width() / natural.height();
            }
            flow.add(
                {height, px(12), false, [picture = snapshot.picture, width, height](QPainter& painter, QPointF at) {
                     painter.drawImage(QRectF(at, QSizeF(width, height)), picture);
                 }});
        }
        return;
    }

    const bool wifi = scan.kind == ReportScanKind::wifi;
    const std::size_t count = wifi ? scan.hosts.size() : scan.devices.size();
    if (count == 0) {
        flow.addText(L10n::reportNothingFound(), face(10), secondary, px(10));
        return;
    }
    std::optional<bool> group;
    for (std::size_t i = 0; i < count; ++i) {
        const bool own = wifi ? scan.hosts[i].own : scan.devices[i].own;
        if (group != own) {
            addGroupHeading(flow, own);
            group = own;
        }
        const Card card = wifi ? hostCard(scan.hosts[i]) : deviceCard(scan.devices[i], locale);
        addCard(flow, card, own ? QColor(0x9C, 0xC3, 0xF5) : QColor(0xF2, 0xA7, 0xA7));
    }
    flow.add({0, px(8), false, [](QPainter&, QPointF) {}});
}

} // namespace

QString ReportPdfWriter::shownName(const std::optional<QString>& name) {
    if (!name || name->isEmpty()) return L10n::reportNoName();
    const QString escaped = shown(*name);
    if (escaped.size() <= shownNameLength) return escaped;
    return escaped.left(shownNameLength) + QStringLiteral(" ") +
           L10n::reportNameCut().arg(escaped.size() - shownNameLength);
}

Status ReportPdfWriter::write(const EvidenceReport& report, const ReportPdfOptions& options, QIODevice& out) {
    const QLocale locale(Catalogue::language());
    QPdfWriter writer(&out);
    writer.setResolution(dpi);
    writer.setPageSize(pageSizeOf(options.paper));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(L10n::reportTitle());
    writer.setCreator(L10n::reportAppName().arg(report.appVersion));

    PageFlow flow(writer, options);
    flow.addText(L10n::reportTitle(), face(22, QFont::DemiBold), textColor, px(4));
    flow.addText(L10n::reportIntro(), face(9), secondary, px(10));
    addFacts(flow,
             {{L10n::reportWritten(), dateText(report.written, ScanContext::now(report.written), locale)},
              {L10n::reportApp(), L10n::reportAppName().arg(report.appVersion)}},
             false);

    // The summary, in a tinted box: what a reader wants first.
    const bool alarming = options.alarming;
    const Paragraph summary =
        flow.paragraph(options.summary, face(13, QFont::DemiBold), alarming ? alarm : calm, 2 * px(12));
    flow.add({summary.height() + 2 * px(10), px(16), false,
              [summary, alarming, width = flow.width()](QPainter& painter, QPointF at) {
                  const QRectF box(at, QSizeF(width, summary.height() + 2 * px(10)));
                  painter.setPen(Qt::NoPen);
                  painter.setBrush(alarming ? QColor(0xFD, 0xEC, 0xEC) : QColor(0xE8, 0xF5, 0xE9));
                  painter.drawRoundedRect(box, px(8), px(8));
                  summary.draw(painter, at + QPointF(px(12), px(10)));
              }});

    for (const ReportScan& scan : report.scans)
        addScan(flow, scan, locale);

    if (!flow.paint()) return Error::make(ReportReason::cannotWrite, QStringLiteral("The PDF could not be drawn."));
    return {};
}

} // namespace lumivex
