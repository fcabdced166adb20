#include "HttpClient.h"

#include "ProductConfig.h"
#include "Scheduler.h"
#include "UntrustedText.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace lumivex {

namespace {

// The network thread and its access manager live for the rest of the process.
class NetworkThread {
  public:
    static NetworkThread& shared() {
        static NetworkThread* instance = new NetworkThread();
        return *instance;
    }
    QObject* context() const { return context_; }
    QNetworkAccessManager* manager() const { return manager_; }

  private:
    NetworkThread() {
        thread_ = new QThread();
        thread_->setObjectName(QStringLiteral("lumivex-network"));
        context_ = new QObject();
        context_->moveToThread(thread_);
        thread_->start();
        QMetaObject::invokeMethod(
            context_,
            [this] {
                manager_ = new QNetworkAccessManager(context_);
                // Redirects are followed by Exchange below: Qt's own handling re-sent a POST
                // body unreliably (the second request sometimes failed with "Unknown error").
                manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
            },
            Qt::BlockingQueuedConnection);
    }
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;
    QNetworkAccessManager* manager_ = nullptr;
};

const char* reasonPhrase(int status) {
    switch (status) {
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return nullptr;
    }
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request with its redirects, on the network thread. It deletes itself after the
// completion has been handed to a background worker.
class Exchange : public QObject {
  public:
    Exchange(HttpRequest request, HttpClient::Completion completion)
        : request_(std::move(request)), completion_(std::move(completion)) {
        setParent(NetworkThread::shared().context());
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] {
            finish(Error::make(
                HttpReason::timedOut,
                QStringLiteral("The server did not answer within %1 seconds.").arg(double(request_.timeoutMs) / 1000.0),
                request_.url.toString(QUrl::RemoveUserInfo)));
        });
        timer_.start(std::max(1, request_.timeoutMs));
    }

    void start(const QUrl& url) {
        QNetworkRequest qreq(url);
        bool hasAgent = false;
        for (const auto& [name, value] : request_.headers) {
            qreq.setRawHeader(name, value);
            if (name.compare("user-agent", Qt::CaseInsensitive) == 0) hasAgent = true;
        }
        // The settings are checked when they are set; the agent checks what it sends as well.
        if (!hasAgent) qreq.setRawHeader("User-Agent", ProductConfig::userAgent().toUtf8());
        body_.clear();
        reply_ = NetworkThread::shared().manager()->sendCustomRequest(qreq, request_.method, request_.body);
        connect(reply_, &QNetworkReply::readyRead, this, [this] { take(); });
        connect(reply_, &QNetworkReply::finished, this, [this] { finished(); });
    }

  private:
    void take() {
        if (!reply_ || done_) return;
        body_ += reply_->readAll();
        if (body_.size() > request_.maxBodyBytes) {
            finish(Error::make(HttpReason::tooLarge,
                               QStringLiteral("The answer is larger than %1 bytes.").arg(request_.maxBodyBytes),
                               reply_->url().toString(QUrl::RemoveUserInfo)));
        }
    }

    void finished() {
        if (done_) return;
        take();
        if (done_) return;
        QNetworkReply* reply = reply_;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString where = reply->url().toString(QUrl::RemoveUserInfo);
        const auto code = reply->error();
        // Qt reports 4xx and 5xx as errors too; an answer with a status is judged by its status.
        if (status == 0) {
            return finish(Error::make(HttpReason::unreachable, QStringLiteral("The server could not be reached."),
                                      reply->errorString() + QStringLiteral(" (") + where + u')'));
        }
        if (isRedirect(status)) return redirect(status, reply);
        if (status < 200 || status > 299) {
            return finish(Error::make(HttpReason::status, HttpClient::statusMessage(status),
                                      QStringLiteral("HTTP %1 from %2").arg(status).arg(where), status));
        }
        if (code != QNetworkReply::NoError) {
            const QString reason = reply->errorString().trimmed();
            // Qt gives no reason after its prefix when it cannot unpack a compressed answer: a
            // damaged stream, or one that grows to many times its packed size (a decompression
            // bomb), which it stops once some megabytes have come out.
            if (reason.endsWith(u':')) {
                const bool bomb = body_.size() >= qint64(1) << 20;
                return finish(Error::make(
                    bomb ? HttpReason::tooLarge : HttpReason::unreachable,
                    bomb ? QStringLiteral("The answer could not be unpacked: it would unpack to far more than its "
                                          "packed size allows (a decompression bomb).")
                         : QStringLiteral("The answer could not be unpacked: its compressed body is damaged, or "
                                          "would unpack to far more than its packed size allows."),
                    where));
            }
            return finish(Error::make(HttpReason::unreachable,
                                      QStringLiteral("The answer broke off or could not be unpacked."),
                                      reply->errorString() + QStringLiteral(" (") + where + u')'));
        }
        finish(HttpResponse{status, std::move(body_)});
    }

    void redirect(int status, QNetworkReply* reply) {
        const QUrl from = reply->url();
        const QUrl target = from.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
        const QString detail = QStringLiteral("HTTP %1 from %2 to %3")
                                   .arg(status)
                                   .arg(from.toString(QUrl::RemoveUserInfo), target.toString(QUrl::RemoveUserInfo));
        const bool keepsMethod =
            status == 307 || status == 308 || request_.method == "GET" || request_.method == "HEAD";
        if (!keepsMethod) {
            return finish(Error::make(HttpReason::redirectRefused,
                                      QStringLiteral("The server sent the %1 request elsewhere with status %2, which "
                                                     "would turn it into a GET; it was not followed.")
                                          .arg(QString::fromLatin1(request_.method))
                                          .arg(status),
                                      detail));
        }
        const QString scheme = target.scheme();
        if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
            (from.scheme() == QLatin1String("https") && scheme != QLatin1String("https"))) {
            return finish(Error::make(HttpReason::redirectRefused,
                                      QStringLiteral("The server sent the request to an address that is not as safe "
                                                     "as the first; it was not followed."),
                                      detail));
        }
        if (++redirects_ > HttpClient::maxRedirects) {
            return finish(Error::make(HttpReason::tooManyRedirects,
                                      QStringLiteral("The server sent the request elsewhere more than %1 times.")
                                          .arg(HttpClient::maxRedirects),
                                      detail));
        }
        reply_->disconnect(this);
        reply_->deleteLater();
        reply_ = nullptr;
        start(target);
    }

    void finish(Result<HttpResponse> result) {
        if (done_) return;
        done_ = true;
        timer_.stop();
        if (reply_) {
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
            reply_ = nullptr;
        }
        Scheduler::main().background([completion = std::move(completion_), result = std::move(result)]() mutable {
            completion(std::move(result));
        });
        deleteLater();
    }

    HttpRequest request_;
    HttpClient::Completion completion_;
    QTimer timer_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    int redirects_ = 0;
    bool done_ = false;
};

} // namespace

QString HttpClient::statusMessage(int status) {
    const char* phrase = reasonPhrase(status);
    const QString answered = phrase ? QStringLiteral("The server answered %1 %2").arg(status).arg(QLatin1String(phrase))
                                    : QStringLiteral("The server answered with status %1").arg(status);
    // Busy or overloaded: the same request may well work a little later.
    const bool later = status == 408 || status == 429 || status == 502 || status == 503 || status == 504;
    return answered + (later ? QStringLiteral("; try again later.") : QStringLiteral("."));
}

namespace {
// Header names and values go out as bytes between line ends: none of them may end a line.
bool isSafeHeaderText(const QByteArray& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::optional<Error> unsafePart(const HttpRequest& request) {
    const QString where = request.url.toString(QUrl::RemoveUserInfo);
    if (UntrustedText::firstLineBreakingControl(request.url.toString(QUrl::FullyEncoded)) >= 0)
        return Error::make(HttpReason::unsafeRequest,
                           QStringLiteral("The address holds a control character; the request was not sent."),
                           UntrustedText::escapedForTerminal(where));
    for (const auto& [name, value] : request.headers) {
        if (!isSafeHeaderText(name) || !isSafeHeaderText(value))
            return Error::make(HttpReason::unsafeRequest,
                               QStringLiteral("The header \"%1\" holds a control character; the request was not sent.")
                                   .arg(UntrustedText::escapedForTerminal(QString::fromLatin1(name))),
                               where);
    }
    return std::nullopt;
}
} // namespace

void HttpClient::send(HttpRequest request, Completion completion) {
    if (auto unsafe = unsafePart(request)) {
        Scheduler::main().background(
            [completion = std::move(completion), error = std::move(*unsafe)] { completion(error); });
        return;
    }
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || request.url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        Error error = Error::make(
            HttpReason::invalidUrl,
            QStringLiteral("\"%1\" is not an HTTP(S) address.").arg(request.url.toString(QUrl::RemoveUserInfo)));
        Scheduler::main().background(
            [completion = std::move(completion), error = std::move(error)] { completion(error); });
        return;
    }
    QMetaObject::invokeMethod(NetworkThread::shared().context(),
                              [request = std::move(request), completion = std::move(completion)]() mutable {
                                  const QUrl url = request.url;
                                  auto* exchange = new Exchange(std::move(request), std::move(completion));
                                  exchange->start(url);
                              });
}

} // namespace lumivex
