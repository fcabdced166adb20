#include "DetailsWifiViewController.h"

#include "Views/DetailsWiFiInformationView.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "UI/Controls/Buttons.h"
#include "UI/Controls/ListDetailSplit.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"
#include "UI/Theme/Fonts.h"

#include <QLabel>

namespace lumivex {

namespace {
constexpr int topGap = 24;
constexpr double heightShare = 0.21; // of the view's height
constexpr int sideInset = 16;
constexpr int signsGap = 24;
constexpr int headingGap = 8;

QLabel* wrappedLabel(const QFont& font, const QColor& color) {
    auto* label = new QLabel();
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    label->hide();
    return label;
}
} // namespace

DetailsWifiViewController::DetailsWifiViewController(QObject* parent)
    : ui::ViewController(parent), backButton_(new Buttons(ButtonKind::back)),
      informationView_(new DetailsWiFiInformationView()),
      signsHeading_(wrappedLabel(Fonts::semibold(18), Colors::textMain())),
      signsLabel_(wrappedLabel(Fonts::labelValue(), Colors::textGray())) {
    signsHeading_->setText(L10n::evidenceSigns());
    signsHeading_->setAccessibleName(L10n::evidenceSigns());
}

DetailsWifiViewController::~DetailsWifiViewController() {
    // Until the view holds them (or while the bar has let go of the button) they are ours.
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
    if (informationView_ && !informationView_->parent()) delete informationView_.data();
    if (signsHeading_ && !signsHeading_->parent()) delete signsHeading_.data();
    if (signsLabel_ && !signsLabel_->parent()) delete signsLabel_.data();
}

void DetailsWifiViewController::viewDidLoad() {
    informationView_->setParent(view());
    informationView_->show();
    signsHeading_->setParent(view());
    signsLabel_->setParent(view());
    signsHeading_->setVisible(hasSigns_);
    signsLabel_->setVisible(hasSigns_);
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
    // Beside the list, the tab bar stays.
    if (auto* tabs = tabBarController(); tabs && !ListDetailSplit::isInPane(this)) tabs->setTabBarHidden(true);
}

void DetailsWifiViewController::viewWillDisappear(bool) {
    if (auto* tabs = tabBarController(); tabs && !ListDetailSplit::isInPane(this)) tabs->setTabBarHidden(false);
}

void DetailsWifiViewController::viewDidLayoutSubviews() {
    if (!isViewLoaded() || !informationView_) return;
    const int height = std::max(int(view()->height() * heightShare), informationView_->minimumSizeHint().height());
    informationView_->setGeometry(0, topGap, view()->width(), height);
    if (!hasSigns_) return;
    const int width = std::max(0, view()->width() - 2 * sideInset);
    int y = topGap + height + signsGap;
    const int headingHeight = signsHeading_->heightForWidth(width);
    signsHeading_->setGeometry(sideInset, y, width, headingHeight);
    y += headingHeight + headingGap;
    signsLabel_->setGeometry(sideInset, y, width, signsLabel_->heightForWidth(width));
}

void DetailsWifiViewController::showCameraSigns(const QString& verdict, const QStringList& reasons) {
    QStringList lines{verdict};
    for (const QString& reason : reasons)
        lines << QStringLiteral("\u2022 ") + reason;
    signsLabel_->setText(lines.join(u'\n'));
    signsLabel_->setAccessibleName(lines.join(QStringLiteral(", ")));
    hasSigns_ = true;
    if (!isViewLoaded()) return;
    signsHeading_->show();
    signsLabel_->show();
    viewDidLayoutSubviews();
}

void DetailsWifiViewController::backButtonClickWithSender(Buttons*) {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

} // namespace lumivex
