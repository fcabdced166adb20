#pragma once

#include "Camera.h"
#include "OverpassReason.h"
#include "Platform/Core/HttpClient.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace lumivex {

// The cameras of one answer, or why there are none: an HttpReason for a failed exchange
// (which includes an answer with a status outside 2xx), an OverpassReason for an answer
// that is empty or cannot be decoded.
using CamerasFetchResult = Result<std::vector<Camera>>;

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
    // The outcome of a finished exchange. Only a 2xx answer reaches the decoder: an error
    // page is reported by its status, never decoded.
    static CamerasFetchResult camerasFrom(Result<HttpResponse> response);
};

} // namespace lumivex
