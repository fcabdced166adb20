#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lumivex::testing {

namespace {
const char* fillerName = ".filler";
}

SmallDisk::SmallDisk(const QString& folder, int bytes) : folder_(folder) {
    QDir().mkpath(folder_);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        problem_ = QStringLiteral("cannot mount a small file system at %1: %2")
                       .arg(folder_, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

QString SmallDisk::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}

bool SmallDisk::fill() {
    const QByteArray filler = QFile::encodeName(path(QString::fromLatin1(fillerName)));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    static const char block[4096] = {};
    // Whole blocks first, then single bytes into the last partial one.
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(folder_).constData(), &info) == 0 && info.f_bavail == 0;
}

void SmallDisk::empty() {
    ::unlink(QFile::encodeName(path(QString::fromLatin1(fillerName))).constData());
}

} // namespace lumivex::testing
