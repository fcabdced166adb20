#include "Platform/Core/LocalFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

using namespace lumivex;

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// What a setting, a link or a shared folder can point a reader at: each is read whole, or
// refused with one sentence that names the file and says what it is, at once (a FIFO with no
// writer must not hang the reader).
TEST(LocalFile, ReadsRegularFilesWithinTheCapAndRefusesEverythingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath(QStringLiteral("socket"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", QFile::encodeName(socketPath).constData());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    write(dir.filePath(QStringLiteral("small.json")), "{\"a\": 1}");
    write(dir.filePath(QStringLiteral("empty")), "");
    write(dir.filePath(QStringLiteral("exact")), QByteArray(64, 'x'));
    write(dir.filePath(QStringLiteral("over")), QByteArray(65, 'x'));
    QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero-link")));
    QFile::link(dir.filePath(QStringLiteral("small.json")), dir.filePath(QStringLiteral("good-link")));

    const struct {
        const char* what;
        QString path;
        std::optional<QByteArray> content; // none: refused, or (with anything) whatever it holds
        LocalFileReason reason;
        const char* says;
        bool anything = false;
    } cases[] = {
        {"a small file", dir.filePath(QStringLiteral("small.json")), QByteArray("{\"a\": 1}"), {}, ""},
        {"an empty file", dir.filePath(QStringLiteral("empty")), QByteArray(), {}, ""},
        {"a file exactly at the cap", dir.filePath(QStringLiteral("exact")), QByteArray(64, 'x'), {}, ""},
        {"a link to a file", dir.filePath(QStringLiteral("good-link")), QByteArray("{\"a\": 1}"), {}, ""},
        // The kernel says 0 bytes for these; what they hold is read all the same.
        {"a /proc file", QStringLiteral("/proc/sys/kernel/ostype"), std::nullopt, {}, "", true},
        {"a byte over the cap", dir.filePath(QStringLiteral("over")), std::nullopt, LocalFileReason::tooLarge,
         "larger than 64 bytes"},
        {"/dev/zero", QStringLiteral("/dev/zero"), std::nullopt, LocalFileReason::notRegular,
         "is a character device, not a regular file"},
        {"a link to /dev/zero", dir.filePath(QStringLiteral("zero-link")), std::nullopt, LocalFileReason::notRegular,
         "character device"},
        {"a FIFO nobody writes", fifo, std::nullopt, LocalFileReason::notRegular, "is a named pipe"},
        {"a socket", socketPath, std::nullopt, LocalFileReason::notRegular, "is a socket"},
        {"a folder", dir.path(), std::nullopt, LocalFileReason::notRegular, "is a folder"},
        {"nothing there", dir.filePath(QStringLiteral("missing")), std::nullopt, LocalFileReason::missing,
         "does not exist"},
        {"a path through a file", dir.filePath(QStringLiteral("small.json/x")), std::nullopt, LocalFileReason::missing,
         "does not exist"},
        {"no name", QString(), std::nullopt, LocalFileReason::missing, "does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = LocalFile::read(c.path, 64);
        if (c.anything) {
            ASSERT_TRUE(read) << read.error().description().toStdString();
            EXPECT_FALSE(read->isEmpty());
            continue;
        }
        if (c.content) {
            ASSERT_TRUE(read) << read.error().description().toStdString();
            EXPECT_EQ(*read, *c.content);
            continue;
        }
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().is(c.reason)) << read.error().description().toStdString();
        EXPECT_TRUE(read.error().message.contains(QString::fromLatin1(c.says))) << read.error().message.toStdString();
        EXPECT_TRUE(read.error().message.contains(c.path)) << read.error().message.toStdString();
        EXPECT_FALSE(read.error().message.contains(u'\n'));
    }
    ::close(sock);
}

// A file that grows past the cap while it is read (or whose size says less than it holds)
// is cut off at the cap, never read on without end.
TEST(LocalFile, StopsAtTheCapWhateverTheSizeSaid) {
    const auto status = LocalFile::read(QStringLiteral("/proc/self/maps"), 16);
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().is(LocalFileReason::tooLarge));
}
