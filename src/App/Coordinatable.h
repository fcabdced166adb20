#pragma once

namespace lumivex {

// Something that builds its first screen and shows it.
class Coordinatable {
  public:
    virtual ~Coordinatable() = default;
    virtual void start() = 0;
};

} // namespace lumivex
