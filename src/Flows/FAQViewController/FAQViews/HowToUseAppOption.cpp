#include "HowToUseAppOption.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString pictureName(HowToUseAppOption option) {
    switch (option) {
    case HowToUseAppOption::first:
        return QStringLiteral("FAQ/firstSlide");
    case HowToUseAppOption::second:
        return QStringLiteral("FAQ/secondSlide");
    case HowToUseAppOption::third:
        return QStringLiteral("FAQ/thirdSlide");
    }
    return {};
}

QString title(HowToUseAppOption option) {
    switch (option) {
    case HowToUseAppOption::first:
        return L10n::faqSelectScanType();
    case HowToUseAppOption::second:
        return L10n::faqReviewSuspiciousDevices();
    case HowToUseAppOption::third:
        return L10n::faqLocateHiddenCameras();
    }
    return {};
}

QString pageText(HowToUseAppOption option) {
    switch (option) {
    case HowToUseAppOption::first:
        return L10n::faqSelectScanTypeDescription();
    case HowToUseAppOption::second:
        return L10n::faqReviewSuspiciousDevicesDescription();
    case HowToUseAppOption::third:
        return L10n::faqLocateHiddenCamerasDescription();
    }
    return {};
}

} // namespace lumivex
