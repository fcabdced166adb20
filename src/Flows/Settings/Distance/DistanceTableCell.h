#pragma once

#include "Manager/Preferences/DistanceType.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/CardList.h"

#include <optional>

namespace lumivex {

// What a unit row shows: the unit's title, and whether it is the stored unit (a check mark).
struct DistanceRowValues {
    QString title;
    bool checked = false;
    friend bool operator==(const DistanceRowValues&, const DistanceRowValues&) = default;
};

// Paints a unit row: a rounded card with the title and, for the stored unit, a check mark.
class DistanceRowDelegate : public CardRowDelegate {
    Q_OBJECT
  public:
    static const DistanceRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    static QRectF checkRect(const QRect& card);
};

// One unit on the distance unit screen, painted by DistanceRowDelegate.
class DistanceTableCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("DistanceTableCell");
    static constexpr int rowHeight = 64;

    explicit DistanceTableCell(QWidget* parent = nullptr);
    void configure(DistanceType unit, const QString& unitTitle);
    void setChecked(bool checked);
    bool isChecked() const { return row_.checked; }
    QString unitTitle() const { return row_.title; }
    std::optional<DistanceType> title; // the row's unit

  private:
    void refresh();
    DistanceRowValues row_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::DistanceRowValues)
