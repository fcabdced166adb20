#include "StoreReason.h"

namespace lumivex {

Error sqliteError(StoreReason reason, int code, const QString& message, const QString& path) {
    QString detail = QStringLiteral("SQLite error %1").arg(code);
    if (!path.isEmpty()) detail += QStringLiteral(", file ") + path;
    return Error::make(reason, message, detail);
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
