// lumivex-scan cameras: one Overpass request for the public cameras in a bounding box.
#include "CliCommand.h"

#include "Manager/Overpass/OverpassClient.h"
#include "Manager/Overpass/OverpassQuery.h"
#include "Platform/Core/Scheduler.h"

#include <QEventLoop>

#include <charconv>
#include <cmath>
#include <optional>

namespace lumivex::cli {

namespace {

const QString usage =
    QStringLiteral("usage: lumivex-scan cameras --bbox SOUTH,WEST,NORTH,EAST [--endpoint URL] [--json]");

// Only four plain numbers go into the query, written afresh, so that nothing typed after
// --bbox can change what the query asks.
std::optional<std::string> boundingBoxFrom(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    std::string result;
    for (const QString& part : parts) {
        const std::string digits = part.trimmed().toStdString();
        double value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
            return std::nullopt;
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
    if (camera.description) {
        // One camera per line, whatever the description holds.
        QString description = QString::fromStdString(*camera.description);
        description.replace(QLatin1Char('\n'), QLatin1String("\\n"))
            .replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\t'), QLatin1String("\\t"));
        line += QLatin1Char('\t') + description;
    }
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
            boundingBox = boundingBoxFrom(args[++i]);
            if (!boundingBox) {
                printError(QStringLiteral("lumivex-scan cameras: --bbox wants four numbers: SOUTH,WEST,NORTH,EAST"));
                return 2;
            }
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

    if (const auto* error = std::get_if<CameraFetchError>(&*result)) {
        printError(QStringLiteral("lumivex-scan cameras: ") + QString::fromStdString(error->debugDescription));
        return 1;
    }
    for (const Camera& camera : std::get<std::vector<Camera>>(*result))
        printLine(cameraLine(camera, json));
    return 0;
}

const CommandRegistration
    registration(QStringLiteral("cameras"),
                 {QStringLiteral("public surveillance cameras in a bounding box, from the Overpass API"), run});

} // namespace

} // namespace lumivex::cli
