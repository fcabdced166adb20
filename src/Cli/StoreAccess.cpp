#include "StoreAccess.h"

#include "CliCommand.h"

#include "Manager/CoreData/CoreDataManager.h"
#include "UI/Localization/Catalogue.h"

namespace lumivex::cli {

bool openStoreOrExplain(const QString& command, CoreDataManager& store) {
    const Status loaded = store.loadStore();
    if (loaded) return true;
    const Error& error = loaded.error();
    const char* key = storeProblemTextKey(error);
    QString line = Catalogue::text(QString::fromLatin1(key)).arg(store.storePath());
    // A cause the catalogue has no words for: SQLite's own say helps whoever looks further.
    if (qstrcmp(key, storeProblemTextKey(StoreReason::cannotOpen)) == 0)
        line += QStringLiteral(" (") + error.description() + u')';
    printError(command + QStringLiteral(": ") + line);
    return false;
}

} // namespace lumivex::cli
