#include "App/SettingsCoordinator.h"
#include "App/TabCoordinators.h"
#include "AppFixture.h"
#include "Flows/AlertViewController/AlertViewController.h"
#include "Flows/FAQViewController/FAQViewController.h"
#include "Flows/Guide/GuideViewController.h"
#include "Flows/Scanner/ScannerViewController.h"
#include "Flows/Settings/ContentSettingsTableViewCell/ContentSettingsTableViewCell.h"
#include "Flows/Settings/Distance/DisatanceViewController.h"
#include "Flows/Settings/SettingsViewController.h"
#include "Manager/Preferences/PreferenceKeys.h"
#include "Platform/Core/ProductConfig.h"
#include "Platform/Desktop/RecordingDesktopHandOff.h"
#include "Platform/Desktop/ShareSheetController.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/WebEngineSetup.h"
#include "Support/Press.h"
#include "Support/TestSupport.h"
#include "UI/WebViewManager/WebViewController.h"

#include <QTcpServer>

using namespace lumivex;
using lumivex::testing::press;
using namespace lumivex::ui;

namespace {

// One tab with its coordinator, as the tab bar would have it.
struct SettingsFlowTest : lumivex::testing::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        makeServices();
        window = std::make_unique<Window>();
        nav = new NavigationController();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        router = std::make_shared<Router>(nav);
    }
    void TearDown() override {
        window.reset();
        scanner.reset();
        AppFixture::TearDown();
    }
    // Opens the settings from the scanner tab's home screen.
    SettingsViewController* openSettings() {
        if (!scanner) {
            scanner = std::make_shared<ScannerCoordinator>(router, *services);
            scanner->start();
        }
        const auto pressed = press(qobject_cast<ScannerViewController*>(nav->topViewController())->settingButton());
        EXPECT_TRUE(pressed);
        if (!pressed) return nullptr;
        return qobject_cast<SettingsViewController*>(nav->presentedViewController());
    }
    ViewController* overSettings(SettingsViewController* settings) const { return settings->presentedViewController(); }
    void tapEntry(SettingsViewController* settings, ContentOption option) {
        settings->tableView()->selectRow({0, int(option)});
    }

    std::unique_ptr<Window> window;
    NavigationController* nav = nullptr;
    std::shared_ptr<Router> router;
    std::shared_ptr<ScannerCoordinator> scanner;
};

} // namespace

TEST_F(SettingsFlowTest, ScanTabOpensSettingsAndFAQ) {
    auto* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(scanner->children.size(), 1u);
    ASSERT_TRUE(press(settings->doneButton()));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(scanner->children.empty()) << "closed settings let go of their coordinator";

    auto* home = qobject_cast<ScannerViewController*>(nav->topViewController());
    EXPECT_EQ(home->faqButton()->accessibleName(), "FAQ");
    ASSERT_TRUE(press(home->faqButton()));
    EXPECT_NE(qobject_cast<FAQViewController*>(nav->presentedViewController()), nullptr);
}

TEST_F(SettingsFlowTest, GuideTabOpensSettings) {
    auto guide = std::make_shared<GuideCoordinator>(router, *services);
    guide->start();
    ASSERT_TRUE(press(qobject_cast<GuideViewController*>(nav->topViewController())->settingButton()));
    EXPECT_NE(qobject_cast<SettingsViewController*>(nav->presentedViewController()), nullptr);
    EXPECT_EQ(guide->children.size(), 1u);
}

TEST_F(SettingsFlowTest, RateUsOpensTheDialogOnlyWhenRateIsOne) {
    struct Case {
        std::optional<QString> rate;
        bool dialog;
    };
    for (const Case& c : {Case{QStringLiteral("1"), true}, Case{std::nullopt, false}, Case{QStringLiteral("0"), false},
                          Case{QStringLiteral("11"), false}}) {
        SCOPED_TRACE(c.rate.value_or("absent").toStdString());
        if (c.rate)
            preferences().set(PreferenceKeys::rate, *c.rate);
        else
            preferences().remove(PreferenceKeys::rate);
        desktop->openedUrls.clear();
        auto* settings = openSettings();
        tapEntry(settings, ContentOption::rateUs);
        auto* dialog = qobject_cast<AlertViewController*>(overSettings(settings));
        EXPECT_EQ(dialog != nullptr, c.dialog);
        if (dialog) {
            EXPECT_EQ(dialog->source, AlertSource::settings);
            EXPECT_TRUE(desktop->openedUrls.isEmpty());
        } else {
            EXPECT_EQ(desktop->openedUrls,
                      QList<QUrl>{QUrl("https://lumivex.app/app/review?mt=8&action=write-review")});
        }
        nav->dismiss(false);
    }
}

TEST_F(SettingsFlowTest, SupportMailGoesToTheSupportAddressOrSaysWhereToWrite) {
    auto* settings = openSettings();
    tapEntry(settings, ContentOption::support);
    ASSERT_EQ(desktop->sentMails.size(), 1);
    EXPECT_EQ(desktop->sentMails.first().recipients, QStringList{"support@lumivex.app"});
    EXPECT_TRUE(desktop->sentMails.first().body.startsWith("Device: "));
    EXPECT_EQ(overSettings(settings), nullptr);

    desktop->mailAvailable = false;
    tapEntry(settings, ContentOption::support);
    auto* alert = qobject_cast<AlertController*>(overSettings(settings));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), "Cannot Send Mail");
    EXPECT_TRUE(alert->message().contains("support@lumivex.app"));
}

TEST_F(SettingsFlowTest, ShareShowsTheShareTextWithTheStoreLink) {
    auto* settings = openSettings();
    tapEntry(settings, ContentOption::share);
    auto* sheet = qobject_cast<ShareSheetController*>(overSettings(settings));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text(), "This App will help find suspicious devices and hidden cameras:\nhttps://lumivex.app/app");
    ASSERT_TRUE(press(sheet->copyButton()));
    EXPECT_EQ(desktop->clipboard, sheet->text());
}

TEST_F(SettingsFlowTest, PrivacyPolicyIsReadableOffline) {
    prepareWebEngineEnvironment();
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 closed = probe.serverPort();
    probe.close();
    productConfig->set(QStringLiteral("websiteUrl"), QStringLiteral("http://127.0.0.1:%1").arg(closed));
    for (auto [option, path, words] : {std::tuple{ContentOption::privacy, "/privacy-policy", "No analytics"},
                                       std::tuple{ContentOption::terms, "/terms-of-use", "No warranty"}}) {
        auto* settings = openSettings();
        tapEntry(settings, option);
        auto* page = qobject_cast<WebViewController*>(overSettings(settings));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->urlString, QStringLiteral("http://127.0.0.1:%1%2").arg(closed).arg(QString::fromLatin1(path)));
        EXPECT_TRUE(page->localPageView()->toPlainText().contains(QString::fromLatin1(words)));
        ASSERT_TRUE(waitUntil([&] { return !page->statusLabel()->isHidden(); }, 60000));
        EXPECT_FALSE(page->isShowingWebPage());
        nav->dismiss(false);
    }
}

TEST_F(SettingsFlowTest, ChoosingFeetShowsFeetInTheSettingsList) {
    auto* settings = openSettings();
    auto distanceRow = [&] {
        return qobject_cast<ContentSettingsTableViewCell*>(settings->tableView()->cellForRow({0, 6}));
    };
    EXPECT_EQ(distanceRow()->value(), "Meters");
    tapEntry(settings, ContentOption::distance);
    auto* distance = qobject_cast<DisatanceViewController*>(overSettings(settings));
    ASSERT_NE(distance, nullptr);
    distance->tableView()->selectRow({0, 1});
    EXPECT_EQ(overSettings(settings), nullptr);
    EXPECT_EQ(preferences().integer(PreferenceKeys::distance), 1);
    EXPECT_EQ(distanceRow()->value(), "Feet");
}

TEST_F(SettingsFlowTest, FAQEntryOpensTheFAQOverTheSettings) {
    auto* settings = openSettings();
    tapEntry(settings, ContentOption::faq);
    EXPECT_NE(qobject_cast<FAQViewController*>(overSettings(settings)), nullptr);
}
