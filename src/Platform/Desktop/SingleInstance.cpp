#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr qsizetype longestMessage = 512;

// $XDG_RUNTIME_DIR, or /tmp/APPID-UID made for this user alone; empty when neither can be
// trusted (someone else's folder, or one that others can enter).
QString runtimeFolder(const QString& appId) {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && QFileInfo(xdg).isDir()) return xdg;
    const QString own = QDir::tempPath() + QStringLiteral("/%1-%2").arg(appId).arg(::getuid());
    const QByteArray path = QFile::encodeName(own);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 0077))
        return {};
    return own;
}

} // namespace

SingleInstance::SingleInstance(const QString& appId, const QString& dataDir, QString runtimeDir) {
    if (runtimeDir.isEmpty()) runtimeDir = runtimeFolder(appId);
    if (runtimeDir.isEmpty()) return;
    const QString profile = QDir(dataDir).absolutePath();
    const QByteArray hash = QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    socketPath_ = runtimeDir + QStringLiteral("/%1-%2.socket").arg(appId, QString::fromLatin1(hash));
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

bool SingleInstance::claim(std::optional<qint64> tracker) {
    if (socketPath_.isEmpty() || server_) return true;
    if (askRunningInstance(tracker)) return false;
    // Nobody answers: a socket file left behind by an app that ended without closing it.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        delete server_;
        server_ = nullptr;
        return true;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return true;
}

bool SingleInstance::askRunningInstance(std::optional<qint64> tracker) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(connectTimeoutMs)) return false;
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty()) token = qgetenv("DESKTOP_STARTUP_ID");
    // "activate[ TOKEN][ tracker=N]": the token as the desktop gave it (no spaces in it).
    QByteArray message = "activate";
    token = token.left(longestMessage - 48).trimmed();
    if (!token.isEmpty() && !token.contains(' ')) message += ' ' + token;
    if (tracker) message += " tracker=" + QByteArray::number(*tracker);
    socket.write(message + '\n');
    socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(connectTimeoutMs);
    return true;
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto read = [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > longestMessage) socket->abort();
                return;
            }
            // A line longer than any message is cut by readLine: it is no message of ours.
            QByteArray line = socket->readLine(longestMessage + 1);
            if (!line.endsWith('\n')) {
                socket->abort();
                return;
            }
            line = line.trimmed();
            socket->disconnectFromServer();
            const QList<QByteArray> words = line.split(' ');
            if (words.first() != "activate") return;
            // The token only ever goes back to the desktop; anything but plain ASCII is dropped,
            // and so is the whole message when any part of it is not of ours.
            QByteArray token;
            std::optional<qint64> tracker;
            for (qsizetype i = 1; i < words.size(); ++i) {
                const QByteArray& word = words[i];
                if (word.startsWith("tracker=")) {
                    bool ok = false;
                    const qint64 number = word.mid(8).toLongLong(&ok);
                    if (!ok || number <= 0 || tracker) return;
                    tracker = number;
                    continue;
                }
                if (!token.isEmpty() || word.isEmpty()) return;
                for (char c : word)
                    if (c < 0x21 || c > 0x7e) return;
                token = word;
            }
            Q_EMIT activationRequested(QString::fromLatin1(token));
            if (tracker) Q_EMIT trackerRequested(*tracker);
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

} // namespace lumivex
