#include "SettingsViewModel.h"

#include "Manager/Preferences/PreferenceKeys.h"
#include "UI/Localization/L10n.h"

namespace lumivex {

SettingsViewModel::SettingsViewModel(
    std::shared_ptr<PassthroughSubject<std::vector<SettingsSections>>> viewStateSubject,
    std::vector<SettingsSections> sections, std::weak_ptr<SettingsViewModelDelegate> delegate, Preferences& preferences)
    : viewStateSubject(std::move(viewStateSubject)), sections(std::move(sections)), delegate(std::move(delegate)),
      preferences_(preferences) {}

AnyCancellable SettingsViewModel::sinkViewState(std::function<void(const std::vector<SettingsSections>&)> receiver) {
    return viewStateSubject->sink(std::move(receiver));
}

QString SettingsViewModel::valueText(ContentOption option) const {
    if (option == ContentOption::watch)
        return preferences_.boolValue(PreferenceKeys::watchForTrackers) ? L10n::settingsWatchOn()
                                                                        : L10n::settingsWatchOff();
    if (option != ContentOption::distance) return {};
    // Anything but metres reads as feet, also a value no screen writes.
    return preferences_.integer(PreferenceKeys::distance) != 0 ? L10n::settingsFeet() : L10n::settingsMeters();
}

void SettingsViewModel::didSelect(ContentOption option) {
    if (auto d = delegate.lock()) d->perform(option);
}

void SettingsViewModel::doneTapped() {
    if (auto d = delegate.lock()) d->closeSettings();
}

void SettingsViewModel::viewWillAppear() {
    viewStateSubject->send(sections);
}

} // namespace lumivex
