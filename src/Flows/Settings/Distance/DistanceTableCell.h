#pragma once

#include "Manager/Preferences/DistanceType.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

#include <QLabel>

#include <optional>

namespace lumivex {

// One unit on the distance unit screen: a rounded card with the unit's title and a check
// mark when it is the stored unit.
class DistanceTableCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("DistanceTableCell");

    explicit DistanceTableCell(QWidget* parent = nullptr);

    void configure(DistanceType unit, const QString& unitTitle);
    void setChecked(bool checked);
    bool isChecked() const { return !checkmarkImage_->isHidden(); }

    std::optional<DistanceType> title; // the row's unit
    QWidget* bacgroundView() const { return bacgroundView_; }
    ui::ImageView* checkmarkImage() const { return checkmarkImage_; }
    QLabel* labelDistance() const { return labelDistance_; }

  private:
    void updateAccessibleName();

    QWidget* bacgroundView_;
    ui::ImageView* checkmarkImage_;
    QLabel* labelDistance_;
};

} // namespace lumivex
