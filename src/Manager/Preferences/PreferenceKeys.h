#pragma once

#include <QString>

namespace lumivex::PreferenceKeys {

// The keys of the local preferences: the distance unit, the finished onboarding, the launch
// counter that times the rating prompt, and the rating prompt style from remote configuration.
inline const QString distance = QStringLiteral("Distance");
inline const QString onboarding = QStringLiteral("onboarding");
inline const QString rateApp = QStringLiteral("rateApp");
inline const QString rate = QStringLiteral("rate");

} // namespace lumivex::PreferenceKeys
