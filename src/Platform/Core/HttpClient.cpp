#include "HttpClient.h"

#include "ProductConfig.h"
#include "Scheduler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>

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
                manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
            },
            Qt::BlockingQueuedConnection);
    }
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;
    QNetworkAccessManager* manager_ = nullptr;
};

} // namespace

void HttpClient::send(HttpRequest request, Completion completion) {
    auto& net = NetworkThread::shared();
    QMetaObject::invokeMethod(net.context(), [request = std::move(request), completion = std::move(completion),
                                              &net]() mutable {
        QNetworkRequest qreq(request.url);
        bool hasAgent = false;
        for (const auto& [name, value] : request.headers) {
            qreq.setRawHeader(name, value);
            if (name.compare("user-agent", Qt::CaseInsensitive) == 0) hasAgent = true;
        }
        if (!hasAgent) qreq.setRawHeader("User-Agent", ProductConfig::userAgent().toUtf8());

        QNetworkReply* reply = net.manager()->sendCustomRequest(qreq, request.method, request.body);
        struct State {
            QByteArray body;
            QString error;
            bool finished = false;
        };
        auto state = std::make_shared<State>();
        auto deliver = [state, completion](QNetworkReply* r) {
            if (state->finished) return;
            state->finished = true;
            HttpResponse response;
            response.status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // An HTTP error status is an answer like any other: only transport failures count.
            const int code = r->error();
            const bool statusOnly =
                response.status != 0 && ((code >= 201 && code <= 299) || (code >= 401 && code <= 499));
            if (state->error.isEmpty() && code != QNetworkReply::NoError && !statusOnly) {
                state->error = r->errorString();
            }
            if (state->error.isEmpty()) response.body = state->body;
            response.error = state->error;
            r->deleteLater();
            Scheduler::main().background(
                [completion, response = std::move(response)]() mutable { completion(std::move(response)); });
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, max = request.maxBodyBytes] {
            state->body += reply->readAll();
            if (state->body.size() > max) {
                state->error = QStringLiteral("The answer is larger than %1 bytes").arg(max);
                state->body.clear();
                reply->abort();
            }
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, deliver, max = request.maxBodyBytes] {
            if (state->error.isEmpty()) {
                state->body += reply->readAll();
                if (state->body.size() > max) {
                    state->error = QStringLiteral("The answer is larger than %1 bytes").arg(max);
                    state->body.clear();
                }
            }
            deliver(reply);
        });
        QPointer<QNetworkReply> guard(reply);
        QTimer::singleShot(std::max(1, request.timeoutMs), reply, [guard, state] {
            if (guard && !state->finished) {
                state->error = QStringLiteral("The request timed out.");
                guard->abort();
            }
        });
    });
}

} // namespace lumivex
