#pragma once

#include "Platform/UI/TabBarController.h"

namespace lumivex {

class AppTabBarController final : public ui::TabBarController {
    Q_OBJECT
  public:
    using ui::TabBarController::TabBarController;
    void viewDidLoad() override;
};

} // namespace lumivex
