#include "ScanProcess.h"

#include "Manager/CoreData/ManagedObjectModel.h"
#include "Manager/CoreData/StoreReason.h"
#include "UI/Localization/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

namespace lumivex::testing {
namespace {

void sql(const QString& path, const std::string& statements) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    char* message = nullptr;
    if (sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << statements << ": " << (message ? message : "?");
        sqlite3_free(message);
    }
    sqlite3_close(db);
}

constexpr QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup;

// A store the command cannot use: what the user finds in the data folder.
struct Problem {
    const char* what;
    std::function<void(ScanProcess&)> make;
    const char* says; // part of the English line
    bool unprivileged = false;
};

const Problem problems[] = {
    {"text file", [](ScanProcess& p) { p.write(QStringLiteral("data/lumivex/Korvanta.sqlite"), "my notes\n"); },
     "is damaged or is not a history file"},
    {"foreign SQLite file",
     [](ScanProcess& p) { sql(p.storePath(), "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')"); },
     "belongs to another program"},
    {"newer schema",
     [](ScanProcess& p) {
         sql(p.storePath(), "CREATE TABLE WiFiDevice (pk INTEGER PRIMARY KEY); PRAGMA application_id=" +
                                std::to_string(ManagedObjectModel::applicationId) + "; PRAGMA user_version=99");
     },
     "was written by a newer version"},
    {"read-only folder",
     [](ScanProcess& p) {
         QDir().mkpath(QFileInfo(p.storePath()).absolutePath());
         QFile::setPermissions(QFileInfo(p.storePath()).absolutePath(), readOnly);
     },
     "is read-only", true},
    {"read-only store in a folder of its own",
     [](ScanProcess& p) {
         sql(p.storePath(), "PRAGMA user_version=0");
         const QString folder = QFileInfo(p.storePath()).absolutePath();
         QFile::setPermissions(folder, QFileDevice::Permissions(0x7777));
         QFile::setPermissions(p.storePath(), QFileDevice::ReadOwner | QFileDevice::ReadOther);
     },
     "is read-only", true},
    {"folder that cannot be made",
     [](ScanProcess& p) { p.write(QStringLiteral("data/lumivex"), "a file where the folder should be"); },
     "cannot be made"},
};

void PrintTo(const Problem& problem, std::ostream* out) {
    *out << problem.what;
}

class StoreProblemTest : public ::testing::TestWithParam<Problem> {};

TEST_P(StoreProblemTest, TheCommandExplainsTheFileInOneLineAndLeavesIt) {
    ScanProcess scan;
    const QString radio = scan.write(QStringLiteral("radio.json"), R"({"peripherals":[{"name":"Buds","rssi":-60}]})");
    GetParam().make(scan);
    scan.unprivileged = GetParam().unprivileged;
    const QByteArray before = QFileInfo(scan.storePath()).isFile() ? [&] {
        QFile f(scan.storePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }()
                                                                     : QByteArray();

    const int code = scan.run({QStringLiteral("ble"), QStringLiteral("--radio"), QStringLiteral("sim:") + radio,
                               QStringLiteral("--seconds"), QStringLiteral("0.3")});

    EXPECT_EQ(scan.exitStatus, QProcess::NormalExit) << "crashed (no abort, no core dump)";
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(scan.out.isEmpty()) << scan.out.join('\n').toStdString();
    const QStringList lines = scan.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << scan.err.toStdString();
    const QString& line = lines.first();
    EXPECT_TRUE(line.startsWith(QStringLiteral("lumivex-scan ble: "))) << line.toStdString();
    EXPECT_TRUE(line.contains(scan.storePath())) << line.toStdString();
    EXPECT_TRUE(line.contains(QString::fromUtf8(GetParam().says))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("readonly database"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("Unresolved error"))) << line.toStdString();
    if (!before.isEmpty()) {
        QFile after(scan.storePath());
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before) << "the file was changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StoreProblemTest, ::testing::ValuesIn(problems), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(StoreProblemLanguage, EveryReasonHasASentenceInTheCatalogue) {
    for (int r = 0; r <= int(StoreReason::unknownEntity); ++r) {
        const QString key = QString::fromLatin1(storeProblemTextKey(StoreReason(r)));
        EXPECT_TRUE(Catalogue::contains(key)) << key.toStdString();
        EXPECT_TRUE(Catalogue::text(key).contains(QStringLiteral("%1"))) << key.toStdString();
    }
}

TEST(StoreProblemLanguage, TheLineIsInTheUsersLanguage) {
    ScanProcess scan;
    scan.language = QStringLiteral("de_DE.UTF-8");
    const QString radio = scan.write(QStringLiteral("radio.json"), R"({"peripherals":[]})");
    scan.write(QStringLiteral("data/lumivex/Korvanta.sqlite"), "my notes\n");
    EXPECT_EQ(scan.run({QStringLiteral("ble"), QStringLiteral("--radio"), QStringLiteral("sim:") + radio,
                        QStringLiteral("--seconds"), QStringLiteral("0.3")}),
              1);
    EXPECT_TRUE(scan.err.contains(QStringLiteral("ist beschädigt oder keine Verlaufsdatei"))) << scan.err.toStdString();
    EXPECT_TRUE(scan.err.contains(scan.storePath())) << scan.err.toStdString();
}

} // namespace
} // namespace lumivex::testing
