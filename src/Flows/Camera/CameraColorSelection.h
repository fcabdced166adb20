#pragma once

#include "CameraColor.h"

namespace lumivex {

// Which colour buttons are selected and which tint lies over the picture. Red is always
// selected by its tap; green, blue and black toggle. The tint follows the last tap, also
// when that tap deselected its button.
class CameraColorSelection {
  public:
    void tap(CameraColor color);

    bool isSelected(CameraColor color) const { return selected_[index(color)]; }
    CameraColor tint() const { return tint_; }

  private:
    static std::size_t index(CameraColor color) { return std::size_t(color); }

    std::array<bool, 4> selected_{true, false, false, false};
    CameraColor tint_ = CameraColor::red;
};

} // namespace lumivex
