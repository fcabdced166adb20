#include "VideoDeviceAccess.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace lumivex {

CameraAuthorizationStatus VideoDeviceAccess::statusOf(const QString& devicePath) {
    const QByteArray path = QFile::encodeName(devicePath);
    // Opening (not just access()) is what the capture pipeline will do, and it also honours
    // ACLs granted to the logged-in user. Non-blocking so that a busy device cannot hang us.
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return CameraAuthorizationStatus::authorized;
    }
    return (errno == EACCES || errno == EPERM) ? CameraAuthorizationStatus::denied
                                               : CameraAuthorizationStatus::authorized;
}

CameraAuthorizationStatus VideoDeviceAccess::statusOfAll(const QStringList& devicePaths) {
    const QStringList nodes = devicePaths.isEmpty() ? videoDeviceNodes() : devicePaths;
    for (const auto& node : nodes)
        if (statusOf(node) == CameraAuthorizationStatus::denied) return CameraAuthorizationStatus::denied;
    return CameraAuthorizationStatus::authorized;
}

QStringList VideoDeviceAccess::videoDeviceNodes() {
    QStringList nodes;
    const QDir dev(QStringLiteral("/dev"));
    for (const auto& name : dev.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files, QDir::Name))
        nodes << dev.filePath(name);
    return nodes;
}

} // namespace lumivex
