#include "CameraColorSelection.h"

namespace lumivex {

void CameraColorSelection::tap(CameraColor color) {
    const bool wasSelected = isSelected(color);
    selected_.fill(false);
    selected_[index(color)] = color == CameraColor::red ? true : !wasSelected;
    tint_ = color;
}

} // namespace lumivex
