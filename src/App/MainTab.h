#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The five tabs, in tab bar order.
enum class MainTab { scan = 0, camera = 1, history = 2, guide = 3, map = 4 };

inline constexpr std::array<MainTab, 5> allMainTabs{MainTab::scan, MainTab::camera, MainTab::history, MainTab::guide,
                                                    MainTab::map};

QString title(MainTab tab);
QString imageName(MainTab tab);

} // namespace lumivex
