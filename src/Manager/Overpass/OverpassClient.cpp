#include "OverpassClient.h"

#include "OverpassDecoder.h"
#include "OverpassQuery.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/UntrustedText.h"

#include <QUrl>

namespace lumivex {

OverpassClient::Options OverpassClient::defaultOptions() {
    return Options{ProductConfig::shared().value(QStringLiteral("overpassEndpoint"))};
}

HttpRequest OverpassClient::makeRequest(const std::string& boundingBoxText, const Options& options) {
    HttpRequest request;
    request.url = QUrl(options.endpoint);
    request.method = "POST";
    // The body is the bare query, not a form field: Overpass reads it as it is.
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = QByteArray::fromStdString(OverpassQuery::queryText(boundingBoxText));
    request.timeoutMs = options.timeoutMs;
    request.maxBodyBytes = options.maxBodyBytes;
    return request;
}

CamerasFetchResult OverpassClient::camerasFrom(Result<HttpResponse> response) {
    if (!response) return response.error();
    const QByteArray& body = response->body;
    if (body.isEmpty())
        return Error::make(OverpassReason::noData, QStringLiteral("The server's answer was empty."),
                           QStringLiteral("No Data error 0, HTTP %1").arg(response->status));
    auto decoded = OverpassDecoder::decodeCameras(std::string_view(body.constData(), std::size_t(body.size())));
    if (!decoded) return decoded.error();
    std::vector<Camera> cameras = std::move(*decoded);
    // A description is written by anyone who edits the map.
    for (Camera& camera : cameras) {
        if (!camera.description) continue;
        const QString text = QString::fromStdString(*camera.description);
        const QString shown = UntrustedText::cleaned(text);
        if (shown != text) camera.description = shown.toStdString();
    }
    return cameras;
}

void OverpassClient::fetchCameras(const std::string& boundingBoxText, Completion completion) {
    fetchCameras(boundingBoxText, std::move(completion), defaultOptions());
}

void OverpassClient::fetchCameras(const std::string& boundingBoxText, Completion completion, const Options& options) {
    HttpClient::send(makeRequest(boundingBoxText, options),
                     [completion = std::move(completion)](Result<HttpResponse> response) {
                         completion(camerasFrom(std::move(response)));
                     });
}

} // namespace lumivex
