#pragma once

#include <QString>

namespace lumivex {
class CoreDataManager;
} // namespace lumivex

namespace lumivex::cli {

// Opens the user's store before a command uses it. When it cannot be opened, prints one
// line that names the file, says what is wrong with it and what to do (in the user's
// language), and returns false; the file is left as it is.
bool openStoreOrExplain(const QString& command, CoreDataManager& store);

} // namespace lumivex::cli
