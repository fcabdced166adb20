#pragma once

#include "Platform/UI/ViewController.h"
#include "UI/Controls/Buttons.h"
#include "Views/DetailsWiFiInformationView.h"

#include <QPointer>
#include <QStringList>

class QLabel;

namespace lumivex {

// The facts about one host of a finished Wi-Fi scan. The scan screen fills the information
// block and pushes it; the back button is the only action. Under the block, once the host has
// been judged, the signs that it is a camera: the verdict and its reasons.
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
    // Shows the verdict on the host ("likely camera") and its reasons under their heading;
    // may come after the screen is shown.
    void showCameraSigns(const QString& verdict, const QStringList& reasons);

    Buttons* backButton() const { return backButton_; }
    DetailsWiFiInformationView* informationView() const { return informationView_; }
    // Hidden until showCameraSigns().
    QLabel* signsHeading() const { return signsHeading_; }
    QLabel* signsLabel() const { return signsLabel_; }

  private:
    QPointer<Buttons> backButton_;
    QPointer<DetailsWiFiInformationView> informationView_;
    QPointer<QLabel> signsHeading_;
    QPointer<QLabel> signsLabel_;
    bool hasSigns_ = false;
};

} // namespace lumivex
