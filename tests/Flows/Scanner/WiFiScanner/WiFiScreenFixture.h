#pragma once

#include "Flows/Scanner/WiFiScanner/DetailsWifiViewController.h"
#include "Flows/Scanner/WiFiScanner/Views/WiFiTableViewCell.h"
#include "Flows/Scanner/WiFiScanner/WiFiViewController.h"
#include "Manager/CoreData/CoreDataManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "Support/TestSupport.h"

#include <QDir>

#include <memory>
#include <vector>

namespace lumivex::testing {

// The Wi-Fi scan screen as the scanner coordinator shows it: pushed over the scanner home
// screen inside a tab, in an offscreen window, on the virtual clock, with a store of its own.
class WiFiScreenFixture : public VirtualClockTest {
  protected:
    // What one row shows.
    struct Row {
        QString section; // the header it is under
        QString name;
        QString detail;
        bool isNew = false;
        QString cameraMark; // the camera mark's words, empty for none
        friend bool operator==(const Row&, const Row&) = default;
    };

    void SetUp() override;
    void TearDown() override;

    // Shows the screen; its scanner comes from `makeScanner` (nullptr: none), its camera
    // evidence from `makeEvidence` (nullptr: none).
    void show(WiFiScanSession::ScannerFactory makeScanner, WiFiScanSession::EvidenceFactory makeEvidence = {});
    // The screen's scan session: tests report to it as the scanner and the camera evidence would.
    WiFiScanSession& session() const { return screen->session(); }
    // Moves the clock to the end of the progress run.
    void finishRun() { advance(5.3); }
    std::vector<Row> rows() const;
    std::vector<SaveWifi> storedHosts();
    // The host screen is left for the details of a row and the details closed again.
    void openDetailsAndComeBack(ui::IndexPath indexPath);
    void saveScreenshot(const QString& name) const;

    // Pops the screen as the scanner coordinator's router does.
    struct Coordinator final : WiFiScannerViewModelDelegate {
        ui::NavigationController* nav = nullptr;
        int backs = 0;
        void goBack() override {
            ++backs;
            if (nav) nav->popViewController(false);
        }
    };

    std::unique_ptr<CoreDataManager> store;
    std::shared_ptr<Coordinator> coordinator;
    std::unique_ptr<ui::Window> window;
    ui::TabBarController* tabs = nullptr;
    ui::NavigationController* nav = nullptr;
    QPointer<WiFiViewController> screen;
};

} // namespace lumivex::testing
