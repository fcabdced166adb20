#pragma once

#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"

#include <QLabel>

namespace lumivex {

// One FAQ topic: a card with the icon, the title and a picture on the right.
class FAQTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("FAQTableViewCell");

    explicit FAQTableViewCell(QWidget* parent = nullptr);

    void configure(const QString& icon, const QString& title, const QString& picture);
    void prepareForReuse() override;

    ui::ImageView* imageFAQ() const { return imageFAQ_; }
    QLabel* titleLabel() const { return titleLabel_; }
    ui::ImageView* subImageFAQ() const { return subImageFAQ_; }
    QWidget* bacgroundView() const { return bacgroundView_; }

  private:
    ui::ImageView* imageFAQ_;
    QLabel* titleLabel_;
    ui::ImageView* subImageFAQ_;
    QWidget* bacgroundView_;
};

} // namespace lumivex
