#include "ContentOption.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString iconName(ContentOption option) {
    switch (option) {
    case ContentOption::rateUs:
        return QStringLiteral("Settings/rateUs");
    case ContentOption::faq:
        return QStringLiteral("Settings/howToUse");
    case ContentOption::support:
        return QStringLiteral("Settings/support");
    case ContentOption::privacy:
        return QStringLiteral("Settings/privacy");
    case ContentOption::terms:
        return QStringLiteral("Settings/terms");
    case ContentOption::share:
        return QStringLiteral("Settings/shareUs");
    case ContentOption::distance:
        return QStringLiteral("Settings/distance");
    case ContentOption::watch:
        return QStringLiteral("Settings/watch");
    }
    return {};
}

QString title(ContentOption option) {
    switch (option) {
    case ContentOption::rateUs:
        return L10n::settingsRate();
    case ContentOption::faq:
        return L10n::settingsFaq();
    case ContentOption::support:
        return L10n::settingsSupport();
    case ContentOption::privacy:
        return L10n::settingsPrivacy();
    case ContentOption::terms:
        return L10n::settingsTerms();
    case ContentOption::share:
        return L10n::settingsShare();
    case ContentOption::distance:
        return L10n::settingsDistance();
    case ContentOption::watch:
        return L10n::settingsWatch();
    }
    return {};
}

} // namespace lumivex
