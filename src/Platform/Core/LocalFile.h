#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

namespace lumivex {

// Why a local file was not read.
enum class LocalFileReason {
    missing,    // no such file, or a folder on the way cannot be entered
    notRegular, // a device, a pipe, a socket or a folder
    tooLarge,   // more bytes than the caller's cap
    unreadable, // it exists but cannot be opened or read
};

template <> struct ErrorReason<LocalFileReason> { static constexpr auto domain = ErrorDomain::file; };

// Reads a local file whole, refusing what is not a regular file and stopping at a cap.
//
// Every file the app reads can be pointed elsewhere by someone: a setting names it, a link
// replaces it, a shared folder holds it. /dev/zero never ends, a FIFO blocks the reader until
// a writer comes, and a device reports a size of 0 whatever it would give. So the kind is
// checked before the file is opened (opening some devices does something), checked again on
// the open file, the file is opened without blocking, and no more than `maxBytes` are read
// whatever its size says (/proc and /sys report 0 for files that have content).
class LocalFile {
  public:
    // The whole content, or why not. The error's message is one sentence that names the file
    // and says what is wrong with it ("/dev/zero is a character device, not a regular file.").
    static Result<QByteArray> read(const QString& path, qint64 maxBytes);
};

} // namespace lumivex
