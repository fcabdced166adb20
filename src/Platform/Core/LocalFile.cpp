#include "LocalFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {

namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("not a plain file");
}

Error notRegular(const QString& path, mode_t mode) {
    return Error::make(LocalFileReason::notRegular,
                       QStringLiteral("%1 is %2, not a regular file.").arg(path, kindOf(mode)));
}

Error tooLarge(const QString& path, qint64 maxBytes) {
    return Error::make(
        LocalFileReason::tooLarge,
        QStringLiteral("%1 is larger than %2 bytes, more than such a file can hold.").arg(path).arg(maxBytes));
}

Error systemError(const QString& path, int error) {
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (error == ENOENT || error == ENOTDIR)
        return Error::make(LocalFileReason::missing, QStringLiteral("%1 does not exist.").arg(path), reason);
    return Error::make(LocalFileReason::unreadable, QStringLiteral("%1 cannot be read: %2.").arg(path, reason));
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

Result<QByteArray> LocalFile::read(const QString& path, qint64 maxBytes) {
    const QByteArray native = QFile::encodeName(path);
    if (path.isEmpty()) return systemError(path, ENOENT);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0) return systemError(path, errno);
    if (!S_ISREG(info.st_mode)) return notRegular(path, info.st_mode);
    if (info.st_size > maxBytes) return tooLarge(path, maxBytes);

    // The name may have been swapped for something else since: the open file decides.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return systemError(path, errno);
    if (::fstat(fd.get(), &info) != 0) return systemError(path, errno);
    if (!S_ISREG(info.st_mode)) return notRegular(path, info.st_mode);
    if (info.st_size > maxBytes) return tooLarge(path, maxBytes);

    QByteArray content;
    // One byte more than allowed tells a file that grew past the cap from one that ends there.
    const qint64 limit = maxBytes + 1;
    qint64 used = 0;
    content.resize(qsizetype(std::min<qint64>(limit, std::max<qint64>(info.st_size + 1, 4096))));
    for (;;) {
        if (used == qint64(content.size())) {
            if (used >= limit) break;
            content.resize(qsizetype(std::min<qint64>(limit, used * 2)));
        }
        const ssize_t n = ::read(fd.get(), content.data() + used, std::size_t(qint64(content.size()) - used));
        if (n < 0) {
            if (errno == EINTR) continue;
            return systemError(path, errno);
        }
        if (n == 0) break;
        used += n;
    }
    if (used > maxBytes) return tooLarge(path, maxBytes);
    content.resize(qsizetype(used));
    return content;
}

} // namespace lumivex
