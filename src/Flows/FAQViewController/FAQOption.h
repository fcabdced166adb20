#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The FAQ's topics, in list order; each opens a help panel.
enum class FAQOption { first, second, third, four };

inline constexpr std::array<FAQOption, 4> allFAQOptions{FAQOption::first, FAQOption::second, FAQOption::third,
                                                        FAQOption::four};

QString title(FAQOption option);
QString iconName(FAQOption option);
QString pictureName(FAQOption option);

} // namespace lumivex
