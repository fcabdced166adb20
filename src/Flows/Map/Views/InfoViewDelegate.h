#pragma once

namespace lumivex {

class InfoView;

// The screen that shows the distance card.
class InfoViewDelegate {
  public:
    virtual ~InfoViewDelegate() = default;
    // The card's close button was pressed: the screen takes the card away.
    virtual void closeTapped(InfoView& infoView) = 0;
};

} // namespace lumivex
