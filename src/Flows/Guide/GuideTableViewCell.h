#pragma once

#include "Guide.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/ClampedLabel.h"

#include <QLabel>

namespace lumivex {

// One guide topic: a card with the picture, the title over the start of the description, and
// an arrow.
class GuideTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("GuideTableViewCell");
    static constexpr int rowHeight = 96;

    explicit GuideTableViewCell(QWidget* parent = nullptr);

    void configure(const GuideProps& props);
    void prepareForReuse() override;

    ui::ImageView* pictureView() const { return picture_; }
    QLabel* titleLabel() const { return title_; }
    ClampedLabel* descriptionLabel() const { return description_; }
    ui::ImageView* arrowView() const { return arrow_; }

  private:
    ui::ImageView* picture_;
    QLabel* title_;
    ClampedLabel* description_;
    ui::ImageView* arrow_;
};

} // namespace lumivex
