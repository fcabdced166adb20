#include "StoreReason.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/statvfs.h>

namespace lumivex {

Error sqliteError(StoreReason reason, int code, const QString& message, const QString& path) {
    QString detail = QStringLiteral("SQLite error %1").arg(code);
    if (!path.isEmpty()) detail += QStringLiteral(", file ") + path;
    if ((code & 0xFF) == SQLITE_FULL) reason = StoreReason::diskFull;
    return Error::make(reason, message, detail, code);
}

bool diskHasNoRoom(const QString& path) {
    // Below this, a transaction of a few pages and its WAL frames cannot be written.
    constexpr unsigned long long needed = 64 * 1024;
    QString existing = path;
    struct statvfs info {};
    while (!existing.isEmpty()) {
        if (::statvfs(QFile::encodeName(existing).constData(), &info) == 0)
            return (unsigned long long)info.f_bavail * info.f_frsize < needed;
        const QString parent = QFileInfo(existing).absolutePath();
        if (parent == existing) break;
        existing = parent;
    }
    return false;
}

const char* storeProblemTextKey(StoreReason reason) {
    switch (reason) {
    case StoreReason::cannotMakeFolder:
        return "messages.storeCannotMakeFolder";
    case StoreReason::readOnly:
        return "messages.storeReadOnly";
    case StoreReason::damaged:
        return "messages.storeDamaged";
    case StoreReason::foreign:
        return "messages.storeForeign";
    case StoreReason::newerSchema:
        return "messages.storeNewerSchema";
    case StoreReason::diskFull:
        return "messages.storeDiskFull";
    case StoreReason::cannotOpen:
    case StoreReason::readFailed:
    case StoreReason::writeFailed:
    case StoreReason::unknownEntity:
    case StoreReason::alreadyStored:
    case StoreReason::notStored:
        break;
    }
    return "messages.storeCannotOpen";
}

const char* storeProblemTextKey(const Error& error) {
    return storeProblemTextKey(error.domain == ErrorDomain::store ? error.reason<StoreReason>()
                                                                  : StoreReason::cannotOpen);
}

QString unresolvedErrorLine(const Error& error) {
    return QStringLiteral("Unresolved error ") + error.message + QStringLiteral(", {") + error.detail + u'}';
}

} // namespace lumivex
