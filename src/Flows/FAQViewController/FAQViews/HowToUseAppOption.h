#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The pages of the app's walk-through.
enum class HowToUseAppOption { first, second, third };

inline constexpr std::array<HowToUseAppOption, 3> allHowToUseAppOptions{
    HowToUseAppOption::first, HowToUseAppOption::second, HowToUseAppOption::third};

QString pictureName(HowToUseAppOption option);
QString title(HowToUseAppOption option);
QString pageText(HowToUseAppOption option);

} // namespace lumivex
