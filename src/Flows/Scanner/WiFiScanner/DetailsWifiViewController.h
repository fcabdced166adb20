#pragma once

#include "Platform/UI/ViewController.h"
#include "UI/Controls/Buttons.h"
#include "Views/DetailsWiFiInformationView.h"

#include <QPointer>

namespace lumivex {

// The facts about one host of a finished Wi-Fi scan. The scan screen fills the information
// block and pushes it; the back button is the only action.
class DetailsWifiViewController : public ui::ViewController {
    Q_OBJECT
  public:
    explicit DetailsWifiViewController(QObject* parent = nullptr);
    ~DetailsWifiViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void backButtonClickWithSender(Buttons* sender);

    Buttons* backButton() const { return backButton_; }
    DetailsWiFiInformationView* informationView() const { return informationView_; }

  private:
    QPointer<Buttons> backButton_;
    QPointer<DetailsWiFiInformationView> informationView_;
};

} // namespace lumivex
