#include "App/AppOptions.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lumivex;

namespace {

// The app started the way a person starts it, without any display.
struct AppRun {
    int code = -1;
    QString out, err;
};

AppRun runApp(const QStringList& args) {
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMIVEX_APP_BINARY), args);
    AppRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(2000);
        return run;
    }
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(AppOptions, HelpAndVersionNeedNoDisplay) {
    const AppRun help = runApp({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: lumivex [options]"))) << help.out.toStdString();
    for (const char* option : {"--radio", "--camera", "--lang", "--position", "--config"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();

    const AppRun version = runApp({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QStringLiteral("lumivex " LUMIVEX_VERSION "\n"));
}

// Each refused value: exit code 2 and one line that says what is wanted, before any window.
TEST(AppOptions, BadValuesAreRefusedWithOneLine) {
    QTemporaryDir dir;
    const QString badScript = dir.filePath(QStringLiteral("radio.json"));
    {
        QFile f(badScript);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[1, 2]");
    }
    // A radio script that is a pipe nobody writes: refused at once, not waited on.
    const QString fifo = dir.filePath(QStringLiteral("radio.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--radio", "wifi"}, "--radio is \"bluez\" or \"sim:FILE\", not \"wifi\""},
        {{"--radio", "sim:/no/such/script.json"}, "/no/such/script.json"},
        {{"--radio", "sim:" + badScript}, "JSON object"},
        {{"--camera", "/no/such/video.mp4"}, "--camera is \"pattern[:options]\" or a video file"},
        {{"--camera", dir.path()}, "--camera is \"pattern[:options]\" or a video file"},
        {{"--lang", "../../etc/passwd"}, "--lang wants a language code"},
        {{"--lang", ""}, "--lang wants a language code"},
        {{"--lang"}, "Missing value after '--lang'"},
        {{"--position", "north"}, "--position needs \"latitude,longitude\""},
        {{"--position", "91,0"}, "--position needs \"latitude,longitude\""},
        {{"--config", "novalue"}, "--config wants key=value"},
        // A line break would put a header of the caller's choosing into every request.
        {{"--config", "supportEmail=a@b\r\nX-Injected: yes"}, "\"supportEmail\" from the command line is not used"},
        {{"--radio", "sim:/dev/zero"}, "/dev/zero is a character device, not a regular file"},
        {{"--radio", "sim:" + fifo}, "is a named pipe"},
        {{"--frobnicate"}, "Unknown option 'frobnicate'"},
        {{"stray"}, "unexpected \"stray\""},
    };
    for (const auto& c : cases) {
        const AppRun run = runApp(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, 2) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what;
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("lumivex: "))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.says))) << what << ": " << lines[0].toStdString();
    }
}

TEST(AppOptions, GoodValuesAreKept) {
    const auto parsed = AppOptions::parse(
        {QStringLiteral("lumivex"), QStringLiteral("--radio"), QStringLiteral("bluez"), QStringLiteral("--camera"),
         QStringLiteral("pattern:640x480"), QStringLiteral("--lang"), QStringLiteral("de_DE.UTF-8"),
         QStringLiteral("--position"), QStringLiteral("55.75,37.6"), QStringLiteral("--config"),
         QStringLiteral("a=b=c"), QStringLiteral("-platform"), QStringLiteral("offscreen")});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(parsed)) << std::get<AppOptions::Exit>(parsed).text.toStdString();
    const auto& options = std::get<AppOptions>(parsed);
    EXPECT_EQ(options.radio, QStringLiteral("bluez"));
    EXPECT_EQ(options.camera, QStringLiteral("pattern:640x480"));
    EXPECT_EQ(options.language, QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(options.position, QStringLiteral("55.75,37.6"));
    EXPECT_EQ(options.configAssignments, QStringList{QStringLiteral("a=b=c")});
}

} // namespace
