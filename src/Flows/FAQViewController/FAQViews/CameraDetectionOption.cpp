#include "CameraDetectionOption.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString number(CameraDetectionOption option) {
    return option == CameraDetectionOption::first ? QStringLiteral("1.") : QStringLiteral("2.");
}

QString title(CameraDetectionOption option) {
    return option == CameraDetectionOption::first ? L10n::faqCameraStep1Title() : L10n::faqCameraStep2Title();
}

QString stepText(CameraDetectionOption option) {
    return option == CameraDetectionOption::first ? L10n::faqCameraStep1Text() : L10n::faqCameraStep2Text();
}

} // namespace lumivex
