#include "InstalledTree.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace lumivex::testing {

InstalledTree& InstalledTree::get() {
    static InstalledTree tree;
    return tree;
}

InstalledTree::InstalledTree() {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), dir_.path());
    const Result installed =
        run({QStringLiteral(LUMIVEX_CMAKE), QStringLiteral("--install"), QStringLiteral(LUMIVEX_BUILD_DIR),
             QStringLiteral("--prefix"), QStringLiteral("/usr"), QStringLiteral("--strip")},
            environment, 120000);
    ready_ = installed.code == 0;
    if (!ready_) error_ = QStringLiteral("cmake --install failed: ") + installed.out + installed.err;
    // Readable by a user the tests make, as /usr is.
    QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFile::ReadOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::ExeGroup);
}

QProcessEnvironment InstalledTree::environment(const QString& home) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LUMIVEX_AUDIO"), QStringLiteral("silent"));
    // The test's own settings (map tiles and Overpass on a closed loopback port) come along.
    if (const QString config = qEnvironmentVariable("LUMIVEX_CONFIG"); !config.isEmpty())
        environment.insert(QStringLiteral("LUMIVEX_CONFIG"), config);
    return environment;
}

InstalledTree::Result InstalledTree::run(const QStringList& command, const QProcessEnvironment& environment,
                                         int timeoutMs, bool keepInputOpen) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!keepInputOpen) process.setStandardInputFile(QProcess::nullDevice());
    process.start(command.first(), command.mid(1));
    Result result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.code = process.exitCode();
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QStringList InstalledTree::withSourceTreeHidden(const QStringList& command) {
    // The build tree first: it may lie inside the source tree, which then hides it too.
    QStringList wrapped{QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                        QStringLiteral("private")};
    if (::geteuid() != 0) wrapped << QStringLiteral("--map-root-user");
    wrapped << QStringLiteral("sh") << QStringLiteral("-c")
            << QStringLiteral("mount -t tmpfs none \"$1\" && mount -t tmpfs none \"$2\" && shift 2 && exec \"$@\"")
            << QStringLiteral("sh") << QStringLiteral(LUMIVEX_BUILD_DIR) << QStringLiteral(LUMIVEX_SOURCE_DIR)
            << command;
    return wrapped;
}

} // namespace lumivex::testing
