#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace lumivex {

struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Whole-exchange limit, from sending to the last byte.
    int timeoutMs = 30000;
    // Answers larger than this are cut off and reported as an error.
    qint64 maxBodyBytes = 32LL * 1024 * 1024;
};

struct HttpResponse {
    int status = 0;                 // 0 when no HTTP answer arrived
    std::optional<QByteArray> body; // absent when the transfer failed
    QString error;                  // empty on a completed transfer (whatever the status)
    bool transportOk() const { return error.isEmpty(); }
};

// A small HTTP client over Qt Network, running on its own network thread. Every request
// carries the app's User-Agent unless the caller set one. The completion runs once, on a
// background worker (the client's queue), never on the caller's thread directly.
class HttpClient {
  public:
    using Completion = std::function<void(HttpResponse)>;
    static void send(HttpRequest request, Completion completion);
};

} // namespace lumivex
