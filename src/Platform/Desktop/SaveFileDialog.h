#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace lumivex {

// Asks the user where a file goes: the desktop's save dialog. Kept behind this interface so
// that screens can be tested without a dialog on the screen.
class SaveFileDialog {
  public:
    struct Request {
        QString title;         // the dialog's title, in the user's language
        QString folder;        // where it opens
        QString suggestedName; // the file name it proposes, with its ending
        QStringList filters;   // "PDF document (*.pdf)"
    };
    // The chosen path, or nothing when the user cancelled; on the main queue, once.
    using Completion = std::function<void(std::optional<QString> path)>;

    virtual ~SaveFileDialog() = default;
    // Main thread. `parent` is the window the dialog belongs to.
    virtual void askWhereToSave(const Request& request, QWidget* parent, Completion completion) = 0;

    // The folder reports start in: the user's documents folder, else the home folder.
    static QString documentsFolder();
};

// The desktop's own dialog through QFileDialog: with the xdg-desktop-portal platform theme
// (Flatpak, Snap, or QT_QPA_PLATFORMTHEME=xdgdesktopportal) it is the portal's file chooser,
// on GNOME or KDE the desktop's dialog, else Qt's. It asks before replacing a file.
class DesktopSaveFileDialog final : public SaveFileDialog {
  public:
    void askWhereToSave(const Request& request, QWidget* parent, Completion completion) override;
};

// Records each request and answers it with `answer` (nothing: the user cancelled), for tests
// and demos.
class RecordingSaveFileDialog final : public SaveFileDialog {
  public:
    void askWhereToSave(const Request& request, QWidget* parent, Completion completion) override;

    std::optional<QString> answer;
    QList<Request> requests;
};

} // namespace lumivex
