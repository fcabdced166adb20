#pragma once

#include <QString>

namespace lumivex::PreferenceKeys {

// The keys of the local preferences: the distance unit, the finished onboarding, the launch
// counter that times the rating prompt, and the rating prompt style from remote configuration.
inline const QString distance = QStringLiteral("Distance");
inline const QString onboarding = QStringLiteral("onboarding");
// The scan tab's mode: true for Bluetooth, false (or absent) for Wi-Fi.
inline const QString scanMode = QStringLiteral("scanModeBluetooth");
inline const QString rateApp = QStringLiteral("rateApp");
inline const QString rate = QStringLiteral("rate");
// Whether the app and lumivex-scan watch for trackers that travel with the user (off unless
// the user switches it on in the settings).
inline const QString watchForTrackers = QStringLiteral("watchForTrackers");
// Whether the device finder ticks faster as the device comes closer (off unless switched on).
inline const QString finderTicks = QStringLiteral("finderTicks");

} // namespace lumivex::PreferenceKeys
