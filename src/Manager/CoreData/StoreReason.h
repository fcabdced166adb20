#pragma once

#include "Platform/Core/Result.h"

namespace lumivex {

// Why the store could not do what it was asked.
enum class StoreReason {
    cannotMakeFolder, // the folder for the file is missing and cannot be made
    readOnly,         // the folder or the file cannot be written
    damaged,          // the file is not an SQLite database, or a damaged one
    foreign,          // an SQLite database, but not this app's store
    newerSchema,      // this app's store, written by a newer version
    cannotOpen,       // any other reason the file cannot be opened or brought up to date
    readFailed,       // a fetch failed
    writeFailed,      // a save failed
    unknownEntity,    // the model has no such entity or attribute
    alreadyStored,    // a new object's identifier is stored already; nothing changed
    notStored,        // no object has the identifier given; nothing changed
    diskFull,         // the disk holding the store has no room left
};

template <> struct ErrorReason<StoreReason> { static constexpr auto domain = ErrorDomain::store; };

// A failure reported by SQLite: its own text as the message; the result code and the file
// as the detail, the result code as the number. SQLITE_FULL makes it StoreReason::diskFull.
Error sqliteError(StoreReason reason, int code, const QString& message, const QString& path);

// Whether the file system holding `path` (a file or a folder) has no room for another page
// of the store. SQLite does not always say so: a WAL store that cannot grow its shared-memory
// file on a full disk reports a plain I/O error, even for a read.
bool diskHasNoRoom(const QString& path);

// The catalogue key of the sentence that tells the user what is wrong with the store file
// and what to do about it; "%1" in the text is the file.
const char* storeProblemTextKey(StoreReason reason);
// The same for an error of any domain (one not of the store has the general sentence).
const char* storeProblemTextKey(const Error& error);

// The stop message of a store that cannot go on: "Unresolved error <message>, {<detail>}".
QString unresolvedErrorLine(const Error& error);

} // namespace lumivex
