#include "HowToUseOption.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString number(HowToUseOption option) {
    return QString::number(int(option) + 1) + QLatin1Char('.');
}

QString title(HowToUseOption option) {
    switch (option) {
    case HowToUseOption::first:
        return L10n::faqWifiStep1Title();
    case HowToUseOption::second:
        return L10n::faqWifiStep2Title();
    case HowToUseOption::third:
        return L10n::faqWifiStep3Title();
    case HowToUseOption::four:
        return L10n::faqWifiStep4Title();
    case HowToUseOption::five:
        return L10n::faqWifiStep5Title();
    }
    return {};
}

QString stepText(HowToUseOption option) {
    switch (option) {
    case HowToUseOption::first:
        return L10n::faqWifiStep1Text();
    case HowToUseOption::second:
        return L10n::faqWifiStep2Text();
    case HowToUseOption::third:
        return L10n::faqWifiStep3Text();
    case HowToUseOption::four:
        return L10n::faqWifiStep4Text();
    case HowToUseOption::five:
        return L10n::faqWifiStep5Text();
    }
    return {};
}

} // namespace lumivex
