#include "ScanProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace lumivex::testing {

ScanProcess::ScanProcess() {
    QDir().mkpath(home_.filePath(QStringLiteral("data")));
    QDir().mkpath(home_.filePath(QStringLiteral("config")));
}

QString ScanProcess::storePath() const {
    return home_.filePath(QStringLiteral("data/lumivex/Korvanta.sqlite"));
}

QString ScanProcess::write(const QString& relativePath, const QByteArray& bytes) const {
    const QString path = home_.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

int ScanProcess::run(const QStringList& args) {
    start(args);
    return finish();
}

void ScanProcess::start(const QStringList& args) {
    process_ = std::make_unique<QProcess>();
    QProcess& process = *process_;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("LANG"), language);
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LUMIVEX_FIXED_POSITION"));
    env.remove(QStringLiteral("LUMIVEX_CONFIG"));
    env.insert(extraEnvironment);
    process.setProcessEnvironment(env);
    QString program = QStringLiteral(LUMIVEX_SCAN_BINARY);
    QStringList arguments = args;
    if (unprivileged && ::geteuid() == 0) {
        // The folders on the way stay readable and the config folder writable for "nobody".
        QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile::setPermissions(home_.filePath(QStringLiteral("config")),
                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), program} +
                    arguments;
        program = QStringLiteral("setpriv");
    }
    if (!networkNamespace.isEmpty()) {
        arguments = QStringList{QStringLiteral("netns"), QStringLiteral("exec"), networkNamespace, program} + arguments;
        program = QStringLiteral("ip");
    }
    process.start(program, arguments);
}

int ScanProcess::finish(int timeoutMs) {
    QProcess& process = *process_;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
    }
    out = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    err = QString::fromUtf8(process.readAllStandardError());
    exitStatus = process.exitStatus();
    return process.exitCode();
}

} // namespace lumivex::testing
