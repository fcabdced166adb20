#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The entries of the settings list, in list order.
enum class ContentOption { rateUs, faq, support, privacy, terms, share, distance };

inline constexpr std::array<ContentOption, 7> allContentOptions{
    ContentOption::rateUs, ContentOption::faq,   ContentOption::support, ContentOption::privacy,
    ContentOption::terms,  ContentOption::share, ContentOption::distance};

QString iconName(ContentOption option);
QString title(ContentOption option);
inline const QString arrowImageName = QStringLiteral("Settings/chevron.right");

} // namespace lumivex
