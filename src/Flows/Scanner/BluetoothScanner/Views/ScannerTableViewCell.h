#pragma once

#include "Flows/Scanner/BluetoothScanner/DeviceBLEScannerCellViewModel.h"
#include "Manager/Preferences/DistanceType.h"
#include "Platform/UI/DrawnText.h"
#include "Platform/UI/TableViewCell.h"

#include <QColor>
#include <QString>

#include <optional>

namespace lumivex {

class DistanceTypeReadManager;

// One row of the Bluetooth result list: a card with the device's name, its identifier and what
// it probably is (a tracker, a camera, ...), and a round badge with its estimated distance in
// the unit the user chose. The list follows every advertisement, so the row draws itself in
// one pass (card, texts, badge) instead of being a tree of labels to lay out; screen readers
// read the same texts from its accessible name.
class ScannerTableViewCell : public ui::TableViewCell, public ui::DrawsText {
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
    QString deviceText() const { return name_; }
    QString idText() const { return id_; }
    QString distanceLabelText() const { return distance_; }
    QString kindText() const { return kind_; }
    QColor lightColor() const { return light_; }
    QColor mainColor() const { return main_; }

    // The distance text for a signal strength in dBm: "3m", "10ft", "-" when there is no
    // reading; nothing for a unit the app does not know (the text stays as it was).
    static std::optional<QString> distanceText(std::optional<int> rssi, std::optional<DistanceType> unit,
                                               const QString& mString, const QString& ftString);

    QSize sizeHint() const override;
    std::vector<ui::DrawnText> drawnTexts() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct TextHeights {
        qreal name = 0, id = 0, kind = 0;
        qreal total() const;
    };
    static TextHeights textHeights(const QString& name, const QString& id, const QString& kind, qreal width);

    QRectF cardRect() const;
    QRectF badgeRect() const;
    QRectF textRect() const;

    const DistanceTypeReadManager* unit_;
    const QString mString;
    const QString ftString;
    QString name_;
    QString id_;
    QString distance_;
    QString kind_;
    QColor light_;
    QColor main_;
    // The text heights below are for this width; measured when the texts are next laid out.
    mutable qreal measuredWidth_ = -1;
    mutable TextHeights heights_;
    std::optional<DeviceBLEScannerCellViewModel> deviceViewModel_;
};

} // namespace lumivex
