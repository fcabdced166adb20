#include "OnboardingScreen.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString imageName(OnboardingScreen screen) {
    // The two later pages show each other's artwork name; the artwork is drawn to match.
    switch (screen) {
    case OnboardingScreen::hiddenCameraFinder:
        return QStringLiteral("Onboarding/quorbaneScreen");
    case OnboardingScreen::wifiBluetoothDetector:
        return QStringLiteral("Onboarding/lensDetector");
    case OnboardingScreen::lensDetector:
        return QStringLiteral("Onboarding/wifiBluetoothDetector");
    }
    return {};
}

QString title(OnboardingScreen screen) {
    switch (screen) {
    case OnboardingScreen::hiddenCameraFinder:
        return L10n::onboardingHiddenCamera();
    case OnboardingScreen::wifiBluetoothDetector:
        return L10n::onboardingWiFiBluetooth();
    case OnboardingScreen::lensDetector:
        return L10n::onboardingLensDetection();
    }
    return {};
}

QString descriptionText(OnboardingScreen screen) {
    switch (screen) {
    case OnboardingScreen::hiddenCameraFinder:
        return L10n::onboardingHiddenCameraDescription();
    case OnboardingScreen::wifiBluetoothDetector:
        return L10n::onboardingWiFiBluetoothDescription();
    case OnboardingScreen::lensDetector:
        return L10n::onboardingLensDetectionDescription();
    }
    return {};
}

} // namespace lumivex
