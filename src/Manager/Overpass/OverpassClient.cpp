#include "OverpassClient.h"

#include "OverpassDecoder.h"
#include "OverpassQuery.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Core/Scheduler.h"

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

CamerasFetchResult OverpassClient::camerasFrom(const HttpResponse& response) {
    if (!response.transportOk()) {
        const std::string text = response.error.toStdString();
        return CameraFetchError{"HttpClient", -1, text, text, response.status};
    }
    if (!response.body) {
        return CameraFetchError{"No Data", 0, "The operation couldn’t be completed. (No Data error 0.)",
                                "The operation couldn’t be completed. (No Data error 0.)", response.status};
    }
    const QByteArray& body = *response.body;
    auto decoded = OverpassDecoder::decodeCameras(std::string_view(body.constData(), std::size_t(body.size())));
    if (auto* error = std::get_if<OverpassDecodingError>(&decoded)) {
        // A busy server's error page fails here; the status tells the map to wait.
        return CameraFetchError{"OverpassDecodingError", int(error->kind), error->localizedDescription(),
                                error->debugDescription(), response.status};
    }
    return std::move(std::get<std::vector<Camera>>(decoded));
}

void OverpassClient::fetchCameras(const std::string& boundingBoxText, Completion completion) {
    fetchCameras(boundingBoxText, std::move(completion), defaultOptions());
}

void OverpassClient::fetchCameras(const std::string& boundingBoxText, Completion completion, const Options& options) {
    HttpRequest request = makeRequest(boundingBoxText, options);
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || request.url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        const std::string text =
            "The Overpass endpoint \"" + options.endpoint.toStdString() + "\" is not an HTTP(S) URL.";
        Scheduler::main().background([completion = std::move(completion), text] {
            completion(CameraFetchError{"HttpClient", -1, text, text});
        });
        return;
    }
    HttpClient::send(std::move(request), [completion = std::move(completion)](HttpResponse response) {
        completion(camerasFrom(response));
    });
}

} // namespace lumivex
