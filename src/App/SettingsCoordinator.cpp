#include "SettingsCoordinator.h"

#include "AppServices.h"
#include "Flows/AlertViewController/AlertViewController.h"
#include "Flows/AlertViewController/StoreReviewPage.h"
#include "Flows/FAQViewController/FAQViewController.h"
#include "Flows/FAQViewController/FAQViewModel.h"
#include "Flows/Settings/Distance/DisatanceViewController.h"
#include "Flows/Settings/SettingsViewController.h"
#include "Flows/Settings/SettingsViewModel.h"
#include "Flows/Settings/Watch/WatchSettingsViewController.h"
#include "Flows/Watch/WatchController.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/LocalFile.h"
#include "Platform/Core/Preferences.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Desktop/ShareSheetController.h"
#include "Platform/Resources/ResourceBundle.h"
#include "UI/Localization/L10n.h"
#include "UI/Mail/HandOffAlert.h"
#include "UI/WebViewManager/WebViewController.h"

#include <QFile>

namespace lumivex {

namespace {
QString localPage(const QString& name) {
    const QString path = ResourceBundle::documentPath(name, QStringLiteral("html"), Catalogue::language());
    if (path.isEmpty()) return {};
    if (path.startsWith(QLatin1Char(':'))) { // built into the app
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A page edited in the resources folder is a file like any other.
    return QString::fromUtf8(LocalFile::read(path, 4 << 20).valueOr({}));
}

// The product's site: "websiteUrl", or https on "websiteHost".
QString siteAddress(const ProductConfig& config, const QString& path) {
    QString base = config.value(QStringLiteral("websiteUrl"));
    if (base.isEmpty()) base = QStringLiteral("https://") + config.value(QStringLiteral("websiteHost"));
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}
} // namespace

void SettingsCoordinator::start() {
    const std::vector<SettingsSections> sections{
        SettingsSections{{allContentOptions.begin(), allContentOptions.end()}}};
    auto viewModel =
        std::make_shared<SettingsViewModel>(std::make_shared<PassthroughSubject<std::vector<SettingsSections>>>(),
                                            sections, self<SettingsCoordinator>(), services.preferences());
    settingsViewController = new SettingsViewController(viewModel);
    router->present(settingsViewController);
}

void SettingsCoordinator::presentOverSettings(ui::ViewController* screen, bool animated) {
    ui::ViewController* presenter = settingsViewController;
    while (presenter && presenter->presentedViewController())
        presenter = presenter->presentedViewController();
    if (presenter)
        presenter->present(screen, animated);
    else
        screen->deleteLater();
}

void SettingsCoordinator::perform(ContentOption option) {
    if (!settingsViewController) return;
    switch (option) {
    case ContentOption::rateUs:
        return rate();
    case ContentOption::faq:
        return presentOverSettings(
            new FAQViewController(std::make_shared<FAQViewModel>(self<SettingsCoordinator>()), services.scheduler()));
    case ContentOption::support:
        return sendSupportMail();
    case ContentOption::privacy:
        return openWebPage(QStringLiteral("/privacy-policy"), QStringLiteral("privacy-policy"));
    case ContentOption::terms:
        return openWebPage(QStringLiteral("/terms-of-use"), QStringLiteral("terms-of-use"));
    case ContentOption::share:
        return share();
    case ContentOption::distance:
        return presentOverSettings(new DisatanceViewController(services.preferences(), self<SettingsCoordinator>()));
    case ContentOption::watch:
        return presentOverSettings(watchSettings());
    }
}

ui::ViewController* SettingsCoordinator::watchSettings() {
    WatchController& watch = services.watch();
    WatchSettingsViewController::Actions actions;
    actions.isEnabled = [&watch] { return watch.isEnabled(); };
    actions.setEnabled = [&watch](bool on) { watch.setEnabled(on); };
    actions.clearSightings = [&watch] { return watch.clearSightings(); };
    QPointer<SettingsViewController> settings = settingsViewController;
    actions.willDisappear = [settings] {
        if (settings) settings->tableView()->reloadData();
    };
    return new WatchSettingsViewController(std::move(actions));
}

void SettingsCoordinator::rate() {
    const QUrl reviewPage = StoreReviewPage::url(services.productConfig());
    if (services.preferences().string(PreferenceKeys::rate) == QStringLiteral("1")) {
        presentOverSettings(new AlertViewController(AlertSource::settings, services.mailComposer(), services.desktop(),
                                                    reviewPage, services.scheduler()),
                            false);
        return;
    }
    if (!StoreReviewPage::open(*services.desktop(), reviewPage))
        presentOverSettings(HandOffAlert::linkUnavailable(reviewPage));
}

void SettingsCoordinator::sendSupportMail() {
    if (!services.mailComposer()->compose())
        presentOverSettings(HandOffAlert::mailUnavailable(services.mailComposer()->supportAddress()));
}

void SettingsCoordinator::openWebPage(const QString& path, const QString& localPageName) {
    presentOverSettings(new WebViewController(siteAddress(services.productConfig(), path), localPage(localPageName)));
}

void SettingsCoordinator::share() {
    const QString text =
        L10n::settingsShareText() + QLatin1Char('\n') + services.productConfig().value(QStringLiteral("storePageUrl"));
    ui::ShareSheetTexts texts{L10n::settingsShare(),        L10n::shareCopy(),          L10n::shareMail(),
                              L10n::shareQrCode(),          L10n::accessibilityClose(), L10n::shareCopied(),
                              L10n::shareMailUnavailable(), L10n::shareQrCodeFailed(),  L10n::shareQrCodeHint(),
                              L10n::shareMailSubject()};
    presentOverSettings(new ui::ShareSheetController(text, std::move(texts), services.desktop()));
}

void SettingsCoordinator::closeSettings() {
    router->dismiss();
    // Last: the call may free this coordinator.
    if (auto finish = std::move(onFinish)) finish(this);
}

void SettingsCoordinator::distanceViewControllerWillDisappear() {
    if (settingsViewController) settingsViewController->tableView()->reloadData();
}

} // namespace lumivex
