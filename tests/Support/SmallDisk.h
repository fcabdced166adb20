#pragma once

#include <QString>

namespace lumivex::testing {

// A file system of its own, a few hundred KB, that a test can fill to the last byte and
// empty again: a real full disk, as the store meets it (ENOSPC on write, no room for SQLite's
// shared-memory file). A memory file system mounted in a folder of the test's own and
// unmounted when it goes; mounting needs root, so a test without it is skipped.
class SmallDisk {
  public:
    // Mounts `bytes` of tmpfs at `folder` (made if missing).
    SmallDisk(const QString& folder, int bytes = 512 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    // Why it could not be mounted.
    const QString& problem() const { return problem_; }
    QString path(const QString& name) const;

    // Takes every free byte (with a file of its own); true when the disk is full.
    bool fill();
    // Gives the bytes back.
    void empty();

  private:
    QString folder_;
    bool mounted_ = false;
    QString problem_;
};

} // namespace lumivex::testing
