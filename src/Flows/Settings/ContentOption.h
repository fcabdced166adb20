#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The entries of the settings list, in list order.
// `watch` ("Watch for trackers") comes last: it opens its own screen with the switch.
enum class ContentOption { rateUs, faq, support, privacy, terms, share, distance, watch };

inline constexpr std::array<ContentOption, 8> allContentOptions{
    ContentOption::rateUs, ContentOption::faq,   ContentOption::support,  ContentOption::privacy,
    ContentOption::terms,  ContentOption::share, ContentOption::distance, ContentOption::watch};

QString iconName(ContentOption option);
QString title(ContentOption option);
inline const QString arrowImageName = QStringLiteral("Settings/chevron.right");

} // namespace lumivex
