#include "FAQOption.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString title(FAQOption option) {
    switch (option) {
    case FAQOption::first:
        return L10n::faqLumivexAppGuide();
    case FAQOption::second:
        return L10n::faqHowToUseTheApp();
    case FAQOption::third:
        return L10n::faqCameraDetectionSection();
    case FAQOption::four:
        return L10n::faqHowToUseWiFiScanning();
    }
    return {};
}

QString iconName(FAQOption option) {
    switch (option) {
    case FAQOption::first:
        return QStringLiteral("FAQ/first");
    case FAQOption::second:
        return QStringLiteral("FAQ/secnd");
    case FAQOption::third:
        return QStringLiteral("FAQ/third");
    case FAQOption::four:
        return QStringLiteral("FAQ/four");
    }
    return {};
}

QString pictureName(FAQOption option) {
    switch (option) {
    case FAQOption::first:
        return QStringLiteral("FAQ/firstBack");
    case FAQOption::second:
        return QStringLiteral("FAQ/secondBack");
    case FAQOption::third:
        return QStringLiteral("FAQ/thirdBack");
    case FAQOption::four:
        return QStringLiteral("FAQ/fourBack");
    }
    return {};
}

} // namespace lumivex
