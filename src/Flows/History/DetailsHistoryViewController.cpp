#include "DetailsHistoryViewController.h"

#include "Flows/Scanner/WiFiScanner/Views/WiFiTableViewCell.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Manager/CoreData/WiFiHostIdentity.h"
#include "Platform/UI/NavigationController.h"
#include "UI/Controls/Buttons.h"
#include "UI/Evidence/EvidenceWords.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

namespace lumivex {

DetailsHistoryViewController::DetailsHistoryViewController(QObject* parent)
    : ui::ViewController(parent), backButton_(new Buttons(ButtonKind::back)) {}

DetailsHistoryViewController::~DetailsHistoryViewController() {
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
}

ui::TableView* DetailsHistoryViewController::tableView() {
    if (!tableView_) tableView_ = makeTable(QStringLiteral("storedScan"), this, this);
    return tableView_;
}

void DetailsHistoryViewController::viewDidLoad() {
    // The split is made once, from the records as the history screen handed them over.
    const auto split = [this](const auto& records, const QString& label, auto& tracked, auto& suspicious) {
        if (!records) return;
        auto scan = splitScan(*records, label);
        tracked = std::move(scan.tracked);
        suspicious = std::move(scan.suspicious);
    };
    if (selectedSegment) {
        split(dataWifi, dateWifi, trackedArray, suspensionArray);
        if (dataWifi) newHosts_ = newHostKeysOfScan(*dataWifi, dateWifi);
    } else {
        split(dataBLE, dateBLE, trackedArrayBLE, suspensionArrayBLE);
    }
    sections.clear();
    if (rowsOf(HistoriScreenSection::myDevices) > 0) sections.push_back(HistoriScreenSection::myDevices);
    if (rowsOf(HistoriScreenSection::otherDevices) > 0) sections.push_back(HistoriScreenSection::otherDevices);

    setTitle(selectedSegment ? L10n::scannerTitleWifi() : L10n::scannerTitleBLE());
    view()->setObjectName(QStringLiteral("detailsHistory"));
    view()->setAttribute(Qt::WA_StyledBackground, true);
    view()->setStyleSheet(QStringLiteral("#detailsHistory { background: %1; }").arg(Colors::mainWhite().name()));
    tableView()->setParent(view());
    tableView_->show();
    connect(backButton_, &QPushButton::clicked, this, [this] { backButtonClickWithSender(backButton_); });
    tableView_->reloadData();
    viewDidLayoutSubviews();
}

void DetailsHistoryViewController::viewWillAppear(bool) {
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton_)};
    updateNavigationBar();
}

void DetailsHistoryViewController::viewDidLayoutSubviews() {
    if (tableView_) tableView_->setGeometry(view()->rect());
}

void DetailsHistoryViewController::backButtonClickWithSender(Buttons*) {
    if (auto* nav = navigationController()) nav->popViewController(true);
}

int DetailsHistoryViewController::rowsOf(HistoriScreenSection section) const {
    const bool mine = section == HistoriScreenSection::myDevices;
    if (selectedSegment) return int(mine ? trackedArray.size() : suspensionArray.size());
    return int(mine ? trackedArrayBLE.size() : suspensionArrayBLE.size());
}

bool DetailsHistoryViewController::isNew(const SaveWifi& record) const {
    const auto key = wifiHostKey(record.macScannerWifi, record.ipScannerWifi);
    return key && newHosts_.contains(*key);
}

int DetailsHistoryViewController::numberOfSections(ui::TableView*) {
    return int(sections.size());
}

int DetailsHistoryViewController::numberOfRows(ui::TableView*, int section) {
    return rowsOf(sections.at(std::size_t(section)));
}

ui::TableViewCell* DetailsHistoryViewController::cellForRow(ui::TableView* table, ui::IndexPath indexPath) {
    auto* cell =
        static_cast<WiFiTableViewCell*>(table->dequeueReusableCell(WiFiTableViewCell::reuseIdentifier, indexPath));
    const HistoriScreenSection section = sections.at(std::size_t(indexPath.section));
    const bool mine = section == HistoriScreenSection::myDevices;
    const QColor border = resultGroupStyle(resultGroup(section)).rowBorderColor;
    const auto row = std::size_t(indexPath.row);
    if (selectedSegment) {
        const SaveWifi& record = (mine ? trackedArray : suspensionArray).at(row);
        // A host that looked like a camera during the scan keeps its mark.
        const auto verdict =
            record.cameraScannerWifi ? CameraVerdict::fromStoredText(*record.cameraScannerWifi) : std::nullopt;
        cell->configure(record.nameScanner.value_or(QString()),
                        QStringLiteral("IP: ") + record.ipScannerWifi.value_or(QStringLiteral("0.0.0.0")), border,
                        isNew(record), EvidenceWords::mark(verdict ? &*verdict : nullptr));
    } else {
        const SaveBLE& record = (mine ? trackedArrayBLE : suspensionArrayBLE).at(row);
        // A device stored without an identifier has none to show.
        const QString id =
            record.idScannerBLE ? record.idScannerBLE->toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("-");
        cell->configure(record.nameScannerBLE.value_or(QString()), QStringLiteral("UUID: ") + id, border, false);
    }
    return cell;
}

ResultGroup DetailsHistoryViewController::groupOfSection(int section) const {
    return resultGroup(sections.at(std::size_t(section)));
}

} // namespace lumivex
