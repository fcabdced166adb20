#pragma once

namespace lumivex {

class RatingViewDelegate {
  public:
    virtual ~RatingViewDelegate() = default;
    virtual void yesButtonTapped() = 0;
    virtual void noButtonTapped() = 0;
};

} // namespace lumivex
