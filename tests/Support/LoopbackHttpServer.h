#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumivex::testing {

// A small HTTP/1.1 server on 127.0.0.1 for tests: records every request and answers with
// whatever the test's handler says, including misbehaviour (no answer, a cut connection).
class LoopbackHttpServer {
  public:
    struct Request {
        QByteArray method;
        QByteArray path;                      // with the query
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    // Trickle: the head with the body's length, then the body one byte every `trickleMs`.
    // Endless: the head with chunked transfer, then the body as a chunk again and again until
    // the client goes or the server stops.
    enum class Mode { Answer, CloseWithoutAnswer, Silent, CutBody, Trickle, Endless };
    struct Reply {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        Mode mode = Mode::Answer;
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers; // added to the answer's head
        QByteArray reasonPhrase;                      // empty: the usual one for the status
        int trickleMs = 100;
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    quint16 port() const { return port_; }
    QUrl url(const QString& path = QStringLiteral("/")) const;
    std::vector<Request> requests() const;
    std::size_t requestCount() const;
    // Bytes of bodies sent so far, over all connections.
    qint64 bodyBytesSent() const { return bodyBytesSent_.load(); }
    void setHandler(Handler handler);
    void stop();

  private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<qint64> bodyBytesSent_{0};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
    std::vector<Request> requests_;
};

} // namespace lumivex::testing
