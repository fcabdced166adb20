// Lumivex as installed: the files a desktop, a software centre and a shell look for, checked by
// their own validators, and the installed app started with the source tree out of reach.
#include "InstalledTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex::testing;

namespace {

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree().isReady()) << tree().error().toStdString();
        QDir(home.path()).mkpath(QStringLiteral("."));
    }
    static InstalledTree& tree() { return InstalledTree::get(); }

    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The width and height a PNG's header gives.
    static QSize pngSize(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray head = file.read(24);
        if (head.size() < 24 || !head.startsWith("\x89PNG")) return {};
        auto be32 = [&](int at) {
            return int((uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) |
                       uchar(head[at + 3]));
        };
        return {be32(16), be32(20)};
    }
    static QString tool(const char* name) {
        return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                              {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
    }

    QTemporaryDir home;
};

TEST_F(InstallTest, TheDesktopTheShellAndTheSoftwareCentreFindWhatTheyLookFor) {
    const QString id = QStringLiteral("app.lumivex.Lumivex");
    for (const QString& file :
         {QStringLiteral("bin/lumivex"), QStringLiteral("bin/lumivex-scan"),
          QStringLiteral("libexec/lumivex/lumivex-arp-probe"), QStringLiteral("lib/lumivex/lumivex-webengine.so"),
          QStringLiteral("share/applications/%1.desktop").arg(id),
          QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id),
          QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id),
          QStringLiteral("share/man/man1/lumivex.1.gz"), QStringLiteral("share/man/man1/lumivex-scan.1.gz"),
          QStringLiteral("share/bash-completion/completions/lumivex"),
          QStringLiteral("share/bash-completion/completions/lumivex-scan"),
          QStringLiteral("share/zsh/vendor-completions/_lumivex"),
          QStringLiteral("share/zsh/vendor-completions/_lumivex-scan"),
          QStringLiteral("share/fish/vendor_completions.d/lumivex.fish"),
          QStringLiteral("share/fish/vendor_completions.d/lumivex-scan.fish"),
          QStringLiteral("share/doc/lumivex/copyright"), QStringLiteral("share/doc/lumivex/changelog.gz"),
          QStringLiteral("lib/systemd/user/lumivex-watch.service"),
          QStringLiteral("lib/systemd/user/lumivex-watch.timer")})
        EXPECT_TRUE(QFileInfo(tree().usr(file)).isFile()) << file.toStdString();
    for (int size : {48, 64, 128, 256})
        EXPECT_EQ(pngSize(tree().usr(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(id))),
                  QSize(size, size));

    // The desktop entry starts the installed program, under the icon it installed, and names
    // the window class the app's windows carry (its application name).
    const QString entry = read(tree().usr(QStringLiteral("share/applications/%1.desktop").arg(id)));
    const QString exec = QRegularExpression(QStringLiteral("^Exec=(\\S+)"), QRegularExpression::MultilineOption)
                             .match(entry)
                             .captured(1);
    EXPECT_TRUE(QFileInfo(tree().usr(QStringLiteral("bin/") + exec)).isExecutable()) << exec.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=%1\n").arg(id)));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nStartupWMClass=Lumivex\n")));

    // The tracker watch's timer starts the installed lumivex-scan, wherever the prefix put it.
    const QString unit = read(tree().usr(QStringLiteral("lib/systemd/user/lumivex-watch.service")));
    const QString watch =
        QRegularExpression(QStringLiteral("^ExecStart=(\\S+) watch --once$"), QRegularExpression::MultilineOption)
            .match(unit)
            .captured(1);
    EXPECT_EQ(watch, QStringLiteral("/usr/bin/lumivex-scan")) << unit.toStdString();

    if (const QString validate = tool("desktop-file-validate"); !validate.isEmpty()) {
        const auto run =
            InstalledTree::run({validate, tree().usr(QStringLiteral("share/applications/%1.desktop").arg(id))},
                               QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    } else {
        ADD_FAILURE() << "desktop-file-validate is missing (desktop-file-utils)";
    }
    if (const QString appstream = tool("appstreamcli"); !appstream.isEmpty()) {
        const auto run = InstalledTree::run({appstream, QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             tree().usr(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id))},
                                            QProcessEnvironment::systemEnvironment());
        EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    } else {
        ADD_FAILURE() << "appstreamcli is missing (appstream)";
    }
    const QString metainfo = read(tree().usr(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id)));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id)));
    for (const QString& binary : {QStringLiteral("lumivex"), QStringLiteral("lumivex-scan")}) {
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<binary>%1</binary>").arg(binary)));
        // man finds the page of each program (in the installed tree's manual path).
        const auto page = InstalledTree::run({QStringLiteral("man"), QStringLiteral("--warnings"), QStringLiteral("-M"),
                                              tree().usr(QStringLiteral("share/man")), binary},
                                             [] {
                                                 auto environment = QProcessEnvironment::systemEnvironment();
                                                 environment.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
                                                 environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
                                                 return environment;
                                             }());
        EXPECT_EQ(page.code, 0) << binary.toStdString() << page.err.toStdString();
        EXPECT_TRUE(page.out.contains(QStringLiteral("EXIT STATUS"))) << binary.toStdString();
        EXPECT_TRUE(page.err.isEmpty()) << binary.toStdString() << ": " << page.err.toStdString();
    }

    // The data the programs read; the sources the build turned into other files stay behind.
    for (const QString& file :
         {QStringLiteral("config/product.json"), QStringLiteral("sounds/findSound.mp3"),
          QStringLiteral("sounds/tick.wav"), QStringLiteral("lan/camera-rules.json"),
          QStringLiteral("bluetooth/device-kinds.json"), QStringLiteral("translations/Localizable_de.qm"),
          QStringLiteral("documents/en/14.pdf"), QStringLiteral("documents/de/14.pdf"),
          QStringLiteral("documents/en/privacy-policy.html")})
        EXPECT_TRUE(QFileInfo(tree().usr(QStringLiteral("share/lumivex/") + file)).isFile()) << file.toStdString();
    QDirIterator all(tree().usr(QStringLiteral("share/lumivex")), QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString file = all.next();
        EXPECT_FALSE(file.endsWith(QLatin1String(".ts")) || file.endsWith(QLatin1String(".md")) ||
                     file.contains(QLatin1String("/guides/")))
            << file.toStdString();
    }
}

TEST_F(InstallTest, TheShellCompletesTheCommandsAndTheirOptions) {
    const QString bashCompletion = QStringLiteral("/usr/share/bash-completion/bash_completion");
    if (!QFile::exists(bashCompletion)) GTEST_SKIP() << "needs bash-completion";
    // COMP_WORDS as bash gives them to the completion function, and what it offers.
    const struct {
        const char* program;
        const char* line;
        const char* offers;
    } cases[] = {
        {"lumivex-scan", "lumivex-scan ", "lan ble cameras watch report --config --help --version"},
        {"lumivex-scan", "lumivex-scan l", "lan"},
        {"lumivex-scan", "lumivex-scan r", "report"},
        {"lumivex-scan", "lumivex-scan lan --b", "--budget"},
        {"lumivex-scan", "lumivex-scan --config tileUrl=x ble --r", "--radio"},
        {"lumivex-scan", "lumivex-scan cameras --", "--bbox --endpoint --json --help"},
        {"lumivex-scan", "lumivex-scan w", "watch"},
        {"lumivex-scan", "lumivex-scan watch --o", "--once"},
        {"lumivex-scan", "lumivex-scan lan --interface l", "lo"},
        {"lumivex", "lumivex --lang ", "en de"},
        {"lumivex", "lumivex --t", "--tiles"},
    };
    for (const auto& c : cases) {
        const QString script =
            QStringLiteral("source %1; source %2; read -ra COMP_WORDS <<< \"$LINE\"; [[ $LINE == *' ' ]] && "
                           "COMP_WORDS+=(''); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMP_LINE=\"$LINE\"; "
                           "COMP_POINT=${#LINE}; _%3; echo \"${COMPREPLY[*]}\"")
                .arg(bashCompletion,
                     tree().usr(QStringLiteral("share/bash-completion/completions/") + QLatin1String(c.program)),
                     QString::fromLatin1(c.program).replace(u'-', u'_'));
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LINE"), QString::fromLatin1(c.line));
        const auto run = InstalledTree::run({QStringLiteral("bash"), QStringLiteral("-c"), script}, environment);
        EXPECT_EQ(run.out.trimmed(), QString::fromLatin1(c.offers)) << c.line << run.err.toStdString();
    }
    // The other shells read their files without complaint, where they are installed.
    for (const char* shell : {"zsh", "fish"}) {
        const QString path = tool(shell);
        if (path.isEmpty()) continue;
        for (const QString& file : QDir(tree().usr(QString::fromLatin1(shell) == QLatin1String("zsh")
                                                       ? QStringLiteral("share/zsh/vendor-completions")
                                                       : QStringLiteral("share/fish/vendor_completions.d")))
                                       .entryList(QDir::Files)) {
            const auto run =
                InstalledTree::run({path, QStringLiteral("-n"), file}, QProcessEnvironment::systemEnvironment());
            EXPECT_EQ(run.code, 0) << shell << " " << file.toStdString() << run.err.toStdString();
        }
    }
}

TEST_F(InstallTest, TheInstalledAppFindsItsDataWithTheSourceTreeOutOfReach) {
    // The first start of a new user: the start screen, then the onboarding, in German.
    QProcessEnvironment environment = InstalledTree::environment(home.path());
    environment.insert(QStringLiteral("LUMIVEX_STARTUP_PROBE"), QStringLiteral("inventory"));
    const QString room = tree().usr(QStringLiteral("share/lumivex/bluetooth/room.json"));
    const auto app =
        InstalledTree::run(InstalledTree::withSourceTreeHidden(
                               {tree().usr(QStringLiteral("bin/lumivex")), QStringLiteral("--lang"),
                                QStringLiteral("de"), QStringLiteral("--radio"), QStringLiteral("sim:") + room,
                                QStringLiteral("--camera"), QStringLiteral("pattern")}),
                           environment, 90000);
    ASSERT_EQ(app.code, 0) << app.out.toStdString() << app.err.toStdString();
    const QString data = tree().usr(QStringLiteral("share/lumivex"));
    const QStringList lines = app.out.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("data ") + data)) << app.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("screen lumivex::OnboardingViewController"))) << app.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("sound %1/sounds/findSound.mp3").arg(data))) << app.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("guides 14 %1/documents/de/1.pdf").arg(data))) << app.out.toStdString();
    // The web page engine, loaded when a web page is first opened, found beside the program.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("web-engine ") + tree().usr(QStringLiteral("lib/lumivex/lumivex-webengine.so"))))
        << app.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("language de %1/translations/Localizable_de.qm").arg(data)))
        << app.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("text Weiter"))) << app.out.toStdString();

    // The command-line tool as well: a simulated Bluetooth room, named by the installed rules.
    const auto scan =
        InstalledTree::run(InstalledTree::withSourceTreeHidden(
                               {tree().usr(QStringLiteral("bin/lumivex-scan")), QStringLiteral("ble"),
                                QStringLiteral("--radio"), QStringLiteral("sim:") + room, QStringLiteral("--seconds"),
                                QStringLiteral("0.5"), QStringLiteral("--json")}),
                           InstalledTree::environment(home.path()));
    EXPECT_EQ(scan.code, 0) << scan.err.toStdString();
    EXPECT_TRUE(scan.out.contains(QLatin1String("\"kind\""))) << scan.out.toStdString();
    EXPECT_TRUE(scan.err.isEmpty()) << scan.err.toStdString();
}

TEST_F(InstallTest, AMissingDataFolderIsNamedInOneLine) {
    const QString data = tree().usr(QStringLiteral("share/lumivex"));
    ASSERT_TRUE(QDir().rename(data, data + QStringLiteral(".away")));
    const QString line = QStringLiteral("Lumivex cannot find its data folder (looked in %1). Install Lumivex again to "
                                        "repair it.\n")
                             .arg(data);
    const auto scan = InstalledTree::run({tree().usr(QStringLiteral("bin/lumivex-scan")), QStringLiteral("lan")},
                                         InstalledTree::environment(home.path()));
    EXPECT_EQ(scan.code, 1);
    EXPECT_EQ(scan.err, QStringLiteral("lumivex-scan: ") + line);
    EXPECT_TRUE(scan.out.isEmpty());

    // The app says it on the console at once, and in a window that waits to be closed.
    QProcess app;
    app.setProcessEnvironment(InstalledTree::environment(home.path()));
    app.start(tree().usr(QStringLiteral("bin/lumivex")));
    ASSERT_TRUE(app.waitForStarted());
    QByteArray err;
    for (int i = 0; i < 300 && !err.contains('\n'); ++i) {
        app.waitForReadyRead(100);
        err += app.readAllStandardError();
    }
    EXPECT_EQ(QString::fromUtf8(err), QStringLiteral("lumivex: ") + line);
    EXPECT_EQ(app.state(), QProcess::Running);
    app.kill();
    app.waitForFinished(5000);
    QDir().rename(data + QStringLiteral(".away"), data);
}

} // namespace
