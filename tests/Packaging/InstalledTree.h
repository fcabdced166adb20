#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lumivex::testing {

// Lumivex installed the way its package installs it: `cmake --install --strip` of this build,
// prefix /usr, into a temporary folder (DESTDIR). One per test process.
class InstalledTree {
  public:
    static InstalledTree& get();

    bool isReady() const { return ready_; }
    QString error() const { return error_; }
    QString root() const { return dir_.path(); }
    // A path below the installed /usr.
    QString usr(const QString& relative) const { return dir_.path() + QStringLiteral("/usr/") + relative; }

    // What a user's session gives the programs: nothing that points at the build or the
    // source tree, and the folders of a user of its own below `home`.
    static QProcessEnvironment environment(const QString& home);

    struct Result {
        int code = -1; // -1: did not end in time, or crashed
        QString out, err;
    };
    // Runs `command` to its end, standard input closed (or, with `keepInputOpen`, a pipe that
    // stays open, as a parent that waits for it holds one).
    static Result run(const QStringList& command, const QProcessEnvironment& environment, int timeoutMs = 60000,
                      bool keepInputOpen = false);
    // `command` in a mount namespace of its own in which the source and build trees are empty
    // folders: what it reads from them, it does not find.
    static QStringList withSourceTreeHidden(const QStringList& command);

  private:
    InstalledTree();
    QTemporaryDir dir_;
    bool ready_ = false;
    QString error_;
};

} // namespace lumivex::testing
