#pragma once

#include "Flows/Scanner/BluetoothScanner/DeviceBLEScannerCellViewModel.h"
#include "Manager/Preferences/DistanceType.h"
#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/DrawnText.h"
#include "Platform/UI/TableViewCell.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>

namespace lumivex {

class DistanceTypeReadManager;

// What a Bluetooth result row shows: the device's name, its identifier line, what it probably
// is (empty when unknown), its distance, and its section's colours (the card's border and the
// badge take the light one, the distance and kind the main one).
struct ScannerRowValues {
    QString name;
    QString id;
    QString distance;
    QString kind;
    QColor light;
    QColor main;
    friend bool operator==(const ScannerRowValues&, const ScannerRowValues&) = default;
};

// Paints a Bluetooth result row: a card with the texts, which all wrap, centred in its height,
// and a round badge with the distance. The list follows every advertisement, so a row is one
// pass of painting, not a tree of labels to lay out.
class ScannerRowDelegate : public ui::CellDelegate {
    Q_OBJECT
  public:
    static const ScannerRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QRect& rect, const ScannerRowValues& row) const;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    struct TextHeights {
        qreal name = 0, id = 0, kind = 0;
        qreal total() const;
    };
    static TextHeights textHeights(const QString& name, const QString& id, const QString& kind, qreal width);
    // Text heights by texts and width: a row repainted as its distance changes, many times a
    // second, is not measured again. Let go when it grows past a few screens of devices.
    TextHeights measured(const ScannerRowValues& row, qreal width) const;
    mutable QHash<QString, TextHeights> heights_;
};

// One row of the Bluetooth result list, painted by ScannerRowDelegate; screen readers read
// the same texts from its accessible name.
class ScannerTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("ScannerTableViewCell");
    static constexpr int cardCornerRadius = 40;
    static constexpr int badgeCornerRadius = 28;
    static constexpr int rowHeight = 96;

    // The height a row of `device` takes in a list `width` wide: `rowHeight`, more when its
    // name or kind needs more lines than that leaves room for.
    static int heightFor(const Device& device, int width);

    // `unit` is read each time a row is set, so a unit chosen in the settings shows at the
    // next reload.
    explicit ScannerTableViewCell(const DistanceTypeReadManager* unit, QWidget* parent = nullptr);

    // The section's colours: the card's border and the badge take the light one, the
    // distance text the main one.
    void style(const QColor& light, const QColor& main);
    void setDeviceViewModel(const DeviceBLEScannerCellViewModel& row);
    const std::optional<DeviceBLEScannerCellViewModel>& deviceViewModel() const { return deviceViewModel_; }

    // What the row shows: the name line, the identifier line and the distance badge.
    QString deviceText() const { return row_.name; }
    QString idText() const { return row_.id; }
    QString distanceLabelText() const { return row_.distance; }
    QString kindText() const { return row_.kind; }
    QColor lightColor() const { return row_.light; }
    QColor mainColor() const { return row_.main; }

    // The distance text for a signal strength in dBm: "3m", "10ft", "-" when there is no
    // reading; nothing for a unit the app does not know (the text stays as it was).
    static std::optional<QString> distanceText(std::optional<int> rssi, std::optional<DistanceType> unit,
                                               const QString& mString, const QString& ftString);

    QSize sizeHint() const override;

  private:
    const DistanceTypeReadManager* unit_;
    const QString mString;
    const QString ftString;
    ScannerRowValues row_;
    std::optional<DeviceBLEScannerCellViewModel> deviceViewModel_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::ScannerRowValues)
