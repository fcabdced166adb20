#pragma once

#include "Guide.h"
#include "Platform/UI/TableView.h"
#include "UI/Controls/CardList.h"

namespace lumivex {

// Paints a guide topic: a card with the picture, the title over as much of the description as
// the card holds (its last line ended with "…" when there is more), and an arrow.
class GuideRowDelegate : public CardRowDelegate {
    Q_OBJECT
  public:
    static const GuideRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    struct Layout {
        QRect card;
        QRectF picture;
        QRectF title;
        QRectF description;
        QRectF arrow;
    };
    static Layout layout(const QRect& row, const QString& title);
};

// One guide topic, painted by GuideRowDelegate.
class GuideTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("GuideTableViewCell");
    static constexpr int rowHeight = 96;

    explicit GuideTableViewCell(QWidget* parent = nullptr);
    void configure(const GuideProps& props);
    void prepareForReuse() override;
    const GuideProps& props() const { return props_; }
    QString title() const { return props_.title; }
    QString description() const { return props_.description; }
    // The description's lines as the row shows them.
    QStringList descriptionLines() const;

  private:
    GuideProps props_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::GuideProps)
