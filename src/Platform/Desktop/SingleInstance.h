#pragma once

#include <QObject>

#include <QString>
#include <optional>

class QLocalServer;

namespace lumivex {

// One running app per user and data folder. The first start listens on a local socket in the
// user's runtime folder; a later start finds it there, asks it to bring its window forward,
// and ends. The socket's name comes from the app's ID and its data folder, so a second
// profile (another XDG_DATA_HOME, as the tests use) runs apart. A socket left behind by a
// crashed app is taken over.
class SingleInstance final : public QObject {
    Q_OBJECT
  public:
    // `runtimeDir` empty: $XDG_RUNTIME_DIR, else a folder of this user's own under /tmp.
    SingleInstance(const QString& appId, const QString& dataDir, QString runtimeDir = {});
    ~SingleInstance() override;

    // True when this process is the first and now answers later starts; false when another
    // one runs and was asked to come forward (this one should end), and to show the tracker
    // alert `tracker` when one is given. True as well when no socket can be had at all: the app
    // then runs without the check.
    bool claim(std::optional<qint64> tracker = std::nullopt);
    QString socketPath() const { return socketPath_; }

  Q_SIGNALS:
    // A later start asked for the window; `activationToken` is its XDG activation token or
    // startup ID, when the desktop gave it one.
    void activationRequested(const QString& activationToken);
    // A later start was asked to show a tracker's alert (--watch-tracker); told after the
    // window was asked for.
    void trackerRequested(qint64 tracker);

  private:
    bool askRunningInstance(std::optional<qint64> tracker);
    void answer();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};

} // namespace lumivex
