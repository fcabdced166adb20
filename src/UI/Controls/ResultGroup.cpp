#include "ResultGroup.h"

#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

ResultGroupStyle resultGroupStyle(ResultGroup group) {
    if (group == ResultGroup::favorite) return {L10n::scannerFavorite(), Colors::mainBlue(), Colors::lightBlue()};
    return {L10n::scannerSuspicious(), Colors::mainRed(), Colors::lightRed()};
}

} // namespace lumivex
