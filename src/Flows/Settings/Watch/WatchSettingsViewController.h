#pragma once

#include "Platform/Core/Result.h"
#include "Platform/UI/ViewController.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/NoticeLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

#include <functional>

namespace lumivex {

// "Watch for trackers": the switch (off until the user turns it on), one sentence on what it
// does and what it keeps, and the button that deletes every sighting kept so far.
class WatchSettingsViewController final : public ui::ViewController {
    Q_OBJECT
  public:
    struct Actions {
        std::function<bool()> isEnabled;
        std::function<void(bool)> setEnabled;
        std::function<Status()> clearSightings;
        std::function<void()> willDisappear; // the settings list shows the new state
    };

    explicit WatchSettingsViewController(Actions actions);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void switchToggled(bool on);
    void clearTapped();
    void backButtonClick();

    QCheckBox* watchSwitch() const { return switch_; }
    QLabel* descriptionLabel() const { return description_; }
    BaseButton* clearButton() const { return clear_; }
    NoticeLabel* statusLabel() const { return status_; }
    Buttons* backButton() const { return back_; }

  private:
    Actions actions_;
    QPointer<QCheckBox> switch_;
    QPointer<QLabel> description_;
    QPointer<BaseButton> clear_;
    QPointer<NoticeLabel> status_;
    QPointer<Buttons> back_;
};

} // namespace lumivex
