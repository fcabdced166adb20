#pragma once

#include "Camera.h"
#include "CameraFetchError.h"
#include "Platform/Core/HttpClient.h"

#include <QString>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace lumivex {

using CamerasFetchResult = std::variant<std::vector<Camera>, CameraFetchError>;

// Asks an Overpass API interpreter for the surveillance cameras in a bounding box.
class OverpassClient {
  public:
    // The largest answer accepted. A dense city at a wide zoom stays far below it (50,000
    // cameras are about 15 MB); past it the transfer is stopped and the load fails.
    static constexpr qint64 maxBodyBytes = 32LL * 1024 * 1024;
    static constexpr int timeoutMs = 30000;

    struct Options {
        QString endpoint; // the interpreter's URL, ".../api/interpreter"
        int timeoutMs = OverpassClient::timeoutMs;
        qint64 maxBodyBytes = OverpassClient::maxBodyBytes;
    };
    // The endpoint of the product configuration ("overpassEndpoint") with the usual limits.
    static Options defaultOptions();

    using Completion = std::function<void(CamerasFetchResult)>;

    // Sends one request and calls `completion` exactly once, on a background worker of the
    // HTTP client, with the cameras (possibly none) or the error. Decoding happens there too.
    static void fetchCameras(const std::string& boundingBoxText, Completion completion);
    static void fetchCameras(const std::string& boundingBoxText, Completion completion, const Options& options);

    static HttpRequest makeRequest(const std::string& boundingBoxText, const Options& options);
    // The outcome of a finished transfer. The HTTP status is not looked at: an error page
    // fails as an undecodable answer.
    static CamerasFetchResult camerasFrom(const HttpResponse& response);
};

} // namespace lumivex
