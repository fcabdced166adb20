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
    enum class Mode { Answer, CloseWithoutAnswer, Silent, CutBody };
    struct Reply {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        Mode mode = Mode::Answer;
        int delayMs = 0;
        QList<QPair<QByteArray, QByteArray>> headers; // added to the answer's head
        QByteArray reasonPhrase;                      // empty: the usual one for the status
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    quint16 port() const { return port_; }
    QUrl url(const QString& path = QStringLiteral("/")) const;
    std::vector<Request> requests() const;
    std::size_t requestCount() const;
    void setHandler(Handler handler);
    void stop();

  private:
    void acceptLoop();
    void serve(int fd);

    Handler handler_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<int> openFds_;
    std::vector<Request> requests_;
};

} // namespace lumivex::testing
