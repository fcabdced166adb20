#pragma once

#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

#include <QLabel>

namespace lumivex {

// One entry of the settings list: a rounded card with the icon, the title, the value (the
// distance unit) and an arrow.
class ContentSettingsTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("ContentSettingsTableViewCell");

    explicit ContentSettingsTableViewCell(QWidget* parent = nullptr);

    void configure(const QString& iconName, const QString& title, const QString& value, const QString& arrowName);
    void prepareForReuse() override;

    QWidget* bacgroundView() const { return bacgroundView_; }
    ui::ImageView* imageSetting() const { return imageSetting_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* labelMetrick() const { return labelMetrick_; }
    ui::ImageView* imageArrow() const { return imageArrow_; }

  private:
    QWidget* bacgroundView_;
    ui::ImageView* imageSetting_;
    QLabel* titleLabel_;
    QLabel* labelMetrick_;
    ui::ImageView* imageArrow_;
};

} // namespace lumivex
