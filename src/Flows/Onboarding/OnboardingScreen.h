#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The onboarding pages, in order.
enum class OnboardingScreen { hiddenCameraFinder, wifiBluetoothDetector, lensDetector };

inline constexpr std::array<OnboardingScreen, 3> allOnboardingScreens{
    OnboardingScreen::hiddenCameraFinder, OnboardingScreen::wifiBluetoothDetector, OnboardingScreen::lensDetector};

QString imageName(OnboardingScreen screen);
QString title(OnboardingScreen screen);
QString descriptionText(OnboardingScreen screen);

} // namespace lumivex
