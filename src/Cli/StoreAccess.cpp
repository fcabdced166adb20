#include "StoreAccess.h"

#include "CliCommand.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "UI/Localization/Catalogue.h"

namespace lumivex::cli {

bool openStoreOrExplain(const QString& command, CoreDataManager& store) {
    const Status loaded = store.loadStore();
    if (loaded) return true;
    const Error& error = loaded.error();
    const auto reason = error.domain == ErrorDomain::store ? error.reason<StoreReason>() : StoreReason::cannotOpen;
    QString line = Catalogue::text(QString::fromLatin1(storeProblemTextKey(reason))).arg(store.storePath());
    // A cause the catalogue has no words for: SQLite's own say helps whoever looks further.
    if (reason == StoreReason::cannotOpen) line += QStringLiteral(" (") + error.description() + u')';
    printError(command + QStringLiteral(": ") + line);
    return false;
}

} // namespace lumivex::cli
