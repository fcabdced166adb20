#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace lumivex::testing {

// One run of lumivex-scan with a home of its own (XDG data and config folders in a
// temporary folder) and a chosen language.
class ScanProcess {
  public:
    ScanProcess();

    QString home() const { return home_.path(); }
    QString storePath() const;
    // Writes a file below the home folder and returns its path.
    QString write(const QString& relativePath, const QByteArray& bytes) const;

    // "C.UTF-8" (English) unless set; "de_DE.UTF-8" for German.
    QString language = QStringLiteral("C.UTF-8");
    // Runs as the unprivileged user "nobody" when this process is root, so that file
    // permissions count (root may write anywhere). The home folder is opened up for it.
    bool unprivileged = false;
    // Runs inside this network namespace (ip netns exec).
    QString networkNamespace;

    // More of the environment (a private session bus, say).
    QProcessEnvironment extraEnvironment;

    int run(const QStringList& args);
    // Starts the run and returns at once; finish() waits for it and reads what it said.
    void start(const QStringList& args);
    int finish(int timeoutMs = 60000);

    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QStringList out; // standard output, one entry per line
    QString err;     // standard error as it came

  private:
    QTemporaryDir home_;
    std::unique_ptr<QProcess> process_;
};

} // namespace lumivex::testing
