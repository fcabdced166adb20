#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The numbered steps of the Wi-Fi scan.
enum class HowToUseOption { first, second, third, four, five };

inline constexpr std::array<HowToUseOption, 5> allHowToUseOptions{
    HowToUseOption::first, HowToUseOption::second, HowToUseOption::third, HowToUseOption::four, HowToUseOption::five};

QString number(HowToUseOption option);
QString title(HowToUseOption option);
QString stepText(HowToUseOption option);

} // namespace lumivex
