#pragma once

#include "Manager/Services/Services.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace lumivex {

class AlertManager;
class AlertPresenter;
class AudioSystem;
class WatchController;
class DesktopHandOff;
class MailComposer;
class SaveFileDialog;

// The app's composition root: the services every program of ours has, plus what only the
// app hands to the desktop (links, mails, the clipboard, the review request) and its one
// support-mail composer, and the alerts it shows. Made once in main (a test makes its own with a recording desktop)
// and passed down to the coordinators.
class AppServices : public Services {
  public:
    AppServices(Parts parts, std::shared_ptr<DesktopHandOff> desktop);
    ~AppServices();

    const std::shared_ptr<DesktopHandOff>& desktop() const { return desktop_; }
    // To the product's support address, describing this machine; made on first use.
    const std::shared_ptr<MailComposer>& mailComposer();
    // The machine's sound outputs ($LUMIVEX_AUDIO "silent" for none); made on first use.
    const std::shared_ptr<AudioSystem>& audio();
    // The permission prompts and the "found" confirmation the screens are given.
    AlertPresenter& alerts();
    // The watch for trackers that travel with the user (its own radio, the store's sightings,
    // desktop notifications); made on first use, it scans only while its switch is on.
    WatchController& watch();

    // The tracker whose alert screen opens once the main tabs show (--watch-tracker).
    std::optional<std::int64_t> trackerToShowAtStart;
    // Asks where a report goes: the desktop's save dialog unless one was set (tests).
    const std::shared_ptr<SaveFileDialog>& saveFileDialog();
    void setSaveFileDialog(std::shared_ptr<SaveFileDialog> dialog) { saveFileDialog_ = std::move(dialog); }

  private:
    std::shared_ptr<DesktopHandOff> desktop_;
    std::shared_ptr<MailComposer> mailComposer_;
    std::shared_ptr<AudioSystem> audio_;
    std::unique_ptr<AlertManager> alerts_;
    std::unique_ptr<WatchController> watch_;
    std::shared_ptr<SaveFileDialog> saveFileDialog_;
};

} // namespace lumivex
