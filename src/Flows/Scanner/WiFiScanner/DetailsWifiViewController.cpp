#include "DetailsWifiViewController.h"

#include "Views/DetailsWiFiInformationView.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Controls/Buttons.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

namespace {
constexpr int topGap = 24;
constexpr double heightShare = 0.21; // of the view's height
} // namespace

DetailsWifiViewController::DetailsWifiViewController(QObject* parent)
    : ui::ViewController(parent), backButton_(new Buttons(ButtonKind::back)),
      informationView_(new DetailsWiFiInformationView()) {}

DetailsWifiViewController::~DetailsWifiViewController() {
    // Until the view holds them (or while the bar has let go of the button) they are ours.
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
    if (informationView_ && !informationView_->parent()) delete informationView_.data();
}

void DetailsWifiViewController::viewDidLoad() {
    informationView_->setParent(view());
    informationView_->show();
    view()->setObjectName(QStringLiteral("detailsWifi"));
    view()->setStyleSheet(QStringLiteral("#detailsWifi { background: %1; }").arg(Colors::mainWhite().name()));
    view()->setAttribute(Qt::WA_StyledBackground, true);
    connect(backButton_, &QPushButton::clicked, this, [this] { backButtonClickWithSender(backButton_); });
    viewDidLayoutSubviews();
}

void DetailsWifiViewController::viewWillAppear(bool) {
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton_)};
    setTitle(L10n::detailsTitleWiFi());
    updateNavigationBar();
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(true);
}

void DetailsWifiViewController::viewWillDisappear(bool) {
    if (auto* tabs = tabBarController()) tabs->setTabBarHidden(false);
}

void DetailsWifiViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !informationView_) return;
    const int height = std::max(int(view()->height() * heightShare), informationView_->minimumSizeHint().height());
    informationView_->setGeometry(0, topGap, view()->width(), height);
}

void DetailsWifiViewController::backButtonClickWithSender(Buttons*) {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

} // namespace lumivex
