#pragma once

#include "Result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

namespace lumivex {

// Why an exchange gave no answer to use.
enum class HttpReason {
    invalidUrl,       // not an http or https URL
    unreachable,      // no connection, or the connection broke before the answer was whole
    timedOut,         // no whole answer within the time-out
    tooLarge,         // the answer passed the size limit
    status,           // the server answered, with a status outside 2xx
    redirectRefused,  // a redirect that would change the method, or leave https for http
    tooManyRedirects, // more redirects than a request may follow
    unsafeRequest,    // a header or the address holds a control character: it would forge a line
};

template <> struct ErrorReason<HttpReason> { static constexpr auto domain = ErrorDomain::http; };

struct HttpRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Whole-exchange limit, from sending to the last byte, redirects included.
    int timeoutMs = 30000;
    // Answers larger than this are cut off and reported as an error.
    qint64 maxBodyBytes = 32LL * 1024 * 1024;
};

// A successful answer: a 2xx status and its whole body (possibly empty).
struct HttpResponse {
    int status = 0;
    QByteArray body;
};

// A small HTTP client over Qt Network, running on its own network thread. Every request
// carries the app's User-Agent unless the caller set one. The completion runs once, on a
// background worker (the client's queue), never on the caller's thread directly.
//
// A header name or value, or the address, holding a control character (CR LF would start a
// header line of the caller's choosing) is not sent: the completion gets
// HttpReason::unsafeRequest.
//
// An answer with a status outside 2xx is an error (HttpReason::status) whose message says
// the status; its body is never handed on, so no caller decodes an error page. Redirects
// that keep the method (307, 308; and any redirect of a GET) are followed up to five times,
// never from https to http; a 301, 302 or 303 of another method would turn it into a GET
// and is refused with an error that says so.
class HttpClient {
  public:
    static constexpr int maxRedirects = 5;

    using Completion = std::function<void(Result<HttpResponse>)>;
    static void send(HttpRequest request, Completion completion);

    // "The server answered 429 Too Many Requests; try again later." The phrase comes from
    // the code, never from the server.
    static QString statusMessage(int status);
};

} // namespace lumivex
