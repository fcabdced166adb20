#include "DetailsHistoryViewController.h"

#include "Flows/Report/ReportBar.h"
#include "Flows/Report/ReportSaver.h"
#include "Flows/Scanner/BluetoothScanner/DeviceKindWords.h"
#include "Flows/Scanner/BluetoothScanner/Views/ScannerTableViewCell.h"
#include "Flows/Scanner/WiFiScanner/Views/WiFiTableViewCell.h"
#include "Flows/Scanner/WiFiScanner/WiFiViewController.h"
#include "Manager/CoreData/ScanGrouping.h"
#include "Manager/CoreData/WiFiHostIdentity.h"
#include "Manager/Preferences/UserDefaultsManager.h"
#include "Platform/Resources/ResourceBundle.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "UI/Controls/BaseButton.h"
#include "UI/Controls/Buttons.h"
#include "UI/Evidence/EvidenceWords.h"
#include "UI/Localization/L10n.h"
#include "UI/Theme/Colors.h"

#include <algorithm>

namespace lumivex {

DetailsHistoryViewController::DetailsHistoryViewController(QObject* parent)
    : ui::ViewController(parent), backButton_(new Buttons(ButtonKind::back)) {}

DetailsHistoryViewController::~DetailsHistoryViewController() {
    if (backButton_ && !backButton_->parent()) delete backButton_.data();
    if (deleteButton_ && !deleteButton_->parent()) delete deleteButton_.data();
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
    if (saveDialog_ && scheduler_) {
        reportBar_ = new ReportBar(false, view());
        reportBar_->setAutoFillBackground(true);
        reportSaver_ = new ReportSaver(saveDialog_, reportBar_, *scheduler_, this);
        connect(reportBar_->saveButton(), &QPushButton::clicked, this, [this] { saveReportTapped(); });
        connect(reportBar_, &ReportBar::heightChanged, this, [this] { viewDidLayoutSubviews(); });
        reportBar_->show();
    }
    tableView_->reloadData();
    viewDidLayoutSubviews();
}

void DetailsHistoryViewController::setReporting(std::shared_ptr<HistoryLoader> loader,
                                                std::shared_ptr<SaveFileDialog> dialog, Scheduler& scheduler) {
    reportLoader_ = std::move(loader);
    saveDialog_ = reportLoader_ ? std::move(dialog) : nullptr;
    scheduler_ = &scheduler;
}

std::pair<QDateTime, QDateTime> DetailsHistoryViewController::scanRange() const {
    // The scan is every record of its row: the dates that fall in the row's minute.
    std::vector<QDateTime> dates;
    if (selectedSegment && dataWifi) {
        for (const SaveWifi& record : *dataWifi)
            if (record.scannerDataWifi == dateWifi && record.dateScannerWifi.isValid())
                dates.push_back(record.dateScannerWifi);
    } else if (!selectedSegment && dataBLE) {
        for (const SaveBLE& record : *dataBLE)
            if (record.scannerDataBLE == dateBLE && record.dateScannerBLE.isValid())
                dates.push_back(record.dateScannerBLE);
    }
    if (dates.empty()) return {};
    const auto [first, last] = std::minmax_element(dates.begin(), dates.end());
    return {*first, last->addMSecs(1)};
}

void DetailsHistoryViewController::saveReportTapped() {
    if (!reportSaver_ || !reportLoader_) return;
    const ScanKind kind = selectedSegment ? ScanKind::wifi : ScanKind::ble;
    const auto [from, until] = scanRange();
    reportSaver_->save([loader = reportLoader_, kind, from, until]() -> Result<EvidenceReport> {
        EvidenceReport report;
        report.written = QDateTime::currentDateTimeUtc();
        report.appVersion = QStringLiteral(LUMIVEX_VERSION);
        if (!from.isValid()) return report;
        auto scans = loader->reportScans(kind, from, until);
        if (!scans) return scans.error();
        report.scans = std::move(*scans);
        return report;
    });
}

void DetailsHistoryViewController::deleteScanTapped() {
    // Deleting cannot be undone: the user says yes first.
    auto* alert = new ui::AlertController(L10n::historyDeleteScanTitle(), L10n::historyDeleteMessage());
    QPointer<DetailsHistoryViewController> self(this);
    alert->addAction({L10n::historyDelete(), ui::AlertActionStyle::destructive, [self] {
                          if (!self || !self->reportLoader_) return;
                          const auto [from, until] = self->scanRange();
                          if (from.isValid())
                              self->reportLoader_->deleteScan(self->selectedSegment ? ScanKind::wifi : ScanKind::ble,
                                                              from, until);
                          if (self->onScanDeleted && self->onScanDeleted()) return;
                          // The history reads the store again as it reappears.
                          if (auto* nav = self->navigationController()) nav->popViewController(true);
                      }});
    alert->addAction({L10n::alertCancel(), ui::AlertActionStyle::cancel, {}});
    present(alert, true);
}

void DetailsHistoryViewController::viewWillAppear(bool) {
    navigationItem().leftBarButtonItems = {ui::BarButtonItem::withView(backButton_)};
    if (reportLoader_) {
        if (!deleteButton_) {
            deleteButton_ = new QPushButton();
            deleteButton_->setObjectName(QStringLiteral("historyDeleteScan"));
            deleteButton_->setIcon(ResourceBundle::icon(QStringLiteral("History/Delete")));
            deleteButton_->setIconSize(QSize(24, 24));
            deleteButton_->setFixedSize(32, 32);
            deleteButton_->setFlat(true);
            deleteButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
            deleteButton_->setAccessibleName(L10n::historyDeleteScanButton());
            deleteButton_->setToolTip(L10n::historyDeleteScanButton());
            connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteScanTapped(); });
        }
        navigationItem().rightBarButtonItems = {ui::BarButtonItem::withView(deleteButton_)};
    }
    updateNavigationBar();
}

void DetailsHistoryViewController::viewDidLayoutSubviews() {
    if (!tableView_) return;
    const QRect all = view()->rect();
    if (!reportBar_) {
        tableView_->setGeometry(all);
        return;
    }
    const int bar = reportBar_->heightForWidth(all.width());
    reportBar_->setGeometry(0, all.height() - bar, all.width(), bar);
    tableView_->setGeometry(0, 0, all.width(), std::max(0, all.height() - bar));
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
        // An unnamed host shows its maker, as the live list does.
        cell->configure(WiFiViewController::shownName(record.nameScanner.value_or(QString()), record.brandScannerWifi),
                        QStringLiteral("IP: ") + record.ipScannerWifi.value_or(QStringLiteral("0.0.0.0")), border,
                        isNew(record), EvidenceWords::mark(verdict ? &*verdict : nullptr));
    } else {
        const SaveBLE& record = (mine ? trackedArrayBLE : suspensionArrayBLE).at(row);
        // A device stored without an identifier has none to show.
        const QString id =
            record.idScannerBLE ? record.idScannerBLE->toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("-");
        // What it looked like and how near it came, as the scan list showed them.
        const auto verdict =
            record.kindScannerBLE ? DeviceVerdict::fromStoredText(*record.kindScannerBLE) : std::nullopt;
        const QString kind =
            verdict && verdict->kind != DeviceKind::unknown ? DeviceKindWords::kind(verdict->kind) : QString();
        const auto unit = UserDefaultsManager(Preferences::standard()).readDistanceType();
        const QString distance =
            ScannerTableViewCell::distanceText(record.rssiScannerBLE, unit, L10n::scannerMeter(), L10n::scannerFeet())
                .value_or(QStringLiteral("-"));
        cell->configure(record.nameScannerBLE.value_or(QString()), distance + QStringLiteral(" \u00B7 UUID: ") + id,
                        border, false, kind);
    }
    return cell;
}

void DetailsHistoryViewController::didSelectRow(ui::TableView*, ui::IndexPath indexPath) {
    const bool mine = sections.at(std::size_t(indexPath.section)) == HistoriScreenSection::myDevices;
    const auto row = std::size_t(indexPath.row);
    QString title;
    QStringList lines;
    if (selectedSegment) {
        const SaveWifi& record = (mine ? trackedArray : suspensionArray).at(row);
        title = WiFiViewController::shownName(record.nameScanner.value_or(QString()), record.brandScannerWifi);
        lines << L10n::detailsIp() + QStringLiteral(": ") + record.ipScannerWifi.value_or(QStringLiteral("-"));
        lines << L10n::detailsMacAddress() + QStringLiteral(": ") + record.macScannerWifi.value_or(QStringLiteral("-"));
        if (record.brandScannerWifi && !record.brandScannerWifi->trimmed().isEmpty())
            lines << L10n::detailsMaker() + QStringLiteral(": ") + record.brandScannerWifi->trimmed();
        if (const auto verdict =
                record.cameraScannerWifi ? CameraVerdict::fromStoredText(*record.cameraScannerWifi) : std::nullopt) {
            lines << EvidenceWords::score(verdict->score);
            for (const QString& reason : EvidenceWords::reasons(*verdict))
                lines << QStringLiteral("\u2022 ") + reason;
        }
    } else {
        const SaveBLE& record = (mine ? trackedArrayBLE : suspensionArrayBLE).at(row);
        title = record.nameScannerBLE.value_or(QString());
        if (const auto verdict =
                record.kindScannerBLE ? DeviceVerdict::fromStoredText(*record.kindScannerBLE) : std::nullopt) {
            if (verdict->kind != DeviceKind::unknown) lines << DeviceKindWords::kind(verdict->kind);
            for (const QString& reason : DeviceKindWords::reasons(*verdict))
                lines << QStringLiteral("\u2022 ") + reason;
        }
        const auto unit = UserDefaultsManager(Preferences::standard()).readDistanceType();
        lines << L10n::mapDistance() + QStringLiteral(": ") +
                     ScannerTableViewCell::distanceText(record.rssiScannerBLE, unit, L10n::scannerMeter(),
                                                        L10n::scannerFeet())
                         .value_or(QStringLiteral("-"));
        lines << L10n::detailsUuid() + QStringLiteral(": ") +
                     (record.idScannerBLE ? record.idScannerBLE->toString(QUuid::WithoutBraces).toUpper()
                                          : QStringLiteral("-"));
    }
    auto* sheet = new ui::AlertController(title, lines.join(u'\n'));
    sheet->addAction({L10n::alertOk(), ui::AlertActionStyle::cancel, {}});
    present(sheet, true);
}

ResultGroup DetailsHistoryViewController::groupOfSection(int section) const {
    return resultGroup(sections.at(std::size_t(section)));
}

} // namespace lumivex
