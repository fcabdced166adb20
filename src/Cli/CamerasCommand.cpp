// lumivex-scan cameras: one Overpass request for the public cameras in a bounding box.
#include "CliCommand.h"

#include "Manager/Overpass/OverpassClient.h"
#include "Manager/Overpass/OverpassQuery.h"
#include "Platform/Core/Scheduler.h"
#include "Platform/Core/UntrustedText.h"
#include "UI/Localization/L10n.h"

#include <QEventLoop>

#include <charconv>
#include <cmath>
#include <optional>

namespace lumivex::cli {

namespace {

const QString usage =
    QStringLiteral("usage: lumivex-scan cameras --bbox SOUTH,WEST,NORTH,EAST [--endpoint URL] [--json]");

// Only four plain numbers go into the query, written afresh, so that nothing typed after
// --bbox can change what the query asks. A refusal says, in the user's language, what is
// wrong with them (OverpassReason::invalidBoundingBox).
Result<std::string> boundingBoxFrom(const QString& text) {
    const auto refused = [&](const QString& why) {
        return Error::make(OverpassReason::invalidBoundingBox, why, QStringLiteral("--bbox ") + text);
    };
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return refused(L10n::messagesBoundingBoxFourNumbers());
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string digits = parts[i].trimmed().toStdString();
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), values[i]);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(values[i]))
            return refused(L10n::messagesBoundingBoxFourNumbers());
    }
    const double south = values[0], west = values[1], north = values[2], east = values[3];
    if (south < -90 || south > 90 || north < -90 || north > 90) return refused(L10n::messagesBoundingBoxLatitudes());
    if (west < -180 || west > 180 || east < -180 || east > 180) return refused(L10n::messagesBoundingBoxLongitudes());
    if (south > north) return refused(L10n::messagesBoundingBoxSouthOfNorth());
    // Overpass reads such a box as empty; the date line is crossed by asking for each side.
    if (west > east) return refused(L10n::messagesBoundingBoxDateLine());
    std::string result;
    for (const double value : values) {
        if (!result.empty()) result += ',';
        result += OverpassQuery::doubleText(value);
    }
    return result;
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

QString cameraLine(const Camera& camera, bool json) {
    if (json) {
        std::string line =
            "{\"id\":" + std::to_string(camera.id) + ",\"latitude\":" + OverpassQuery::doubleText(camera.latitude) +
            ",\"longitude\":" + OverpassQuery::doubleText(camera.longitude) +
            ",\"description\":" + (camera.description ? jsonString(*camera.description) : std::string("null")) + "}";
        return QString::fromStdString(line);
    }
    QString line = QStringLiteral("%1\t%2\t%3")
                       .arg(camera.id)
                       .arg(QString::fromStdString(OverpassQuery::doubleText(camera.latitude)))
                       .arg(QString::fromStdString(OverpassQuery::doubleText(camera.longitude)));
    // One camera per line, whatever the description holds.
    if (camera.description)
        line += QLatin1Char('\t') + UntrustedText::escapedForTerminal(QString::fromStdString(*camera.description));
    return line;
}

int run(const QStringList& args, Services::Parts parts) {
    std::optional<std::string> boundingBox;
    const Services services(std::move(parts));
    OverpassClient::Options options = services.overpassOptions();
    bool json = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--json")) {
            json = true;
        } else if (arg == QLatin1String("--bbox") && i + 1 < args.size()) {
            auto box = boundingBoxFrom(args[++i]);
            if (!box) {
                printError(QStringLiteral("lumivex-scan cameras: ") + box.error().message);
                return 2;
            }
            boundingBox = std::move(*box);
        } else if (arg == QLatin1String("--endpoint") && i + 1 < args.size()) {
            options.endpoint = args[++i];
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printLine(usage);
            return 0;
        } else {
            printError(usage);
            return 2;
        }
    }
    if (!boundingBox) {
        printError(usage);
        return 2;
    }

    std::optional<CamerasFetchResult> result;
    QEventLoop loop;
    OverpassClient::fetchCameras(
        *boundingBox,
        [&](CamerasFetchResult r) {
            Scheduler::main().post([&, r = std::move(r)]() mutable {
                result = std::move(r);
                loop.quit();
            });
        },
        options);
    if (!result) loop.exec();

    if (!*result) {
        printError(QStringLiteral("lumivex-scan cameras: ") + result->error().description());
        return 1;
    }
    for (const Camera& camera : **result)
        printLine(cameraLine(camera, json));
    return 0;
}

const CommandRegistration registration(
    QStringLiteral("cameras"),
    {QStringLiteral("public surveillance cameras in a bounding box, from the Overpass API"),
     run,
     false,
     usage,
     {{QStringLiteral("--bbox SOUTH,WEST,NORTH,EAST"),
       QStringLiteral("the box in degrees (a WEST east of EAST crosses the date line)")},
      {QStringLiteral("--endpoint URL"), QStringLiteral("another Overpass server's interpreter address")},
      {QStringLiteral("--json"), QStringLiteral("one JSON object per camera instead of tab-separated lines")}}});

} // namespace

} // namespace lumivex::cli
