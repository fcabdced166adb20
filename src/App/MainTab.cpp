#include "MainTab.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

QString title(MainTab tab) {
    switch (tab) {
    case MainTab::scan:
        return L10n::tabBarScan();
    case MainTab::camera:
        return L10n::tabBarCamera();
    case MainTab::history:
        return L10n::tabBarHistory();
    case MainTab::guide:
        return L10n::tabBarGuide();
    case MainTab::map:
        return L10n::tabBarMap();
    }
    return {};
}

QString imageName(MainTab tab) {
    switch (tab) {
    case MainTab::scan:
        return QStringLiteral("TabBar/scanActive");
    case MainTab::camera:
        return QStringLiteral("TabBar/cameraActive");
    case MainTab::history:
        return QStringLiteral("TabBar/historyActive");
    case MainTab::guide:
        return QStringLiteral("TabBar/guideActive");
    case MainTab::map:
        return QStringLiteral("TabBar/map");
    }
    return {};
}

} // namespace lumivex
