#include "ScannerViewModel.h"

#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/Preferences.h"

namespace lumivex {

void ScannerViewModel::showBluetoothScanner() {
    if (auto d = delegate.lock()) d->showBluetoothScanner();
}

void ScannerViewModel::showWiFiScanner() {
    if (auto d = delegate.lock()) d->showWiFiScanner();
}

void ScannerViewModel::showSettings() {
    if (auto d = delegate.lock()) d->showSettings();
}

void ScannerViewModel::showFAQ() {
    if (auto d = delegate.lock()) d->showFAQ();
}

RatingPrompt ScannerViewModel::ratingPrompt() const {
    // The counter is raised before the tabs are built: 2 means this is the second start.
    if (preferences_.integer(PreferenceKeys::rateApp) != 2) return RatingPrompt::none;
    return preferences_.string(PreferenceKeys::rate) == QStringLiteral("1") ? RatingPrompt::ratingDialog
                                                                            : RatingPrompt::reviewRequest;
}

} // namespace lumivex
