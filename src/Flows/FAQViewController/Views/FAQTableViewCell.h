#pragma once

#include "Platform/UI/TableView.h"
#include "UI/Controls/CardList.h"

#include <QString>

namespace lumivex {

// What an FAQ topic shows: its icon, title and picture (by picture names).
struct FAQRowValues {
    QString iconName;
    QString title;
    QString pictureName;
    friend bool operator==(const FAQRowValues&, const FAQRowValues&) = default;
};

// Paints an FAQ topic: a card with the icon, the title (wrapped) and a picture on the right.
class FAQRowDelegate : public CardRowDelegate {
    Q_OBJECT
  public:
    static const FAQRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    struct Layout {
        QRect card;
        QRectF icon;
        QRectF title;
        QRectF picture;
    };
    static Layout layout(const QRect& row);
};

// One FAQ topic, painted by FAQRowDelegate.
class FAQTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("FAQTableViewCell");
    static constexpr int rowHeight = 88;

    explicit FAQTableViewCell(QWidget* parent = nullptr);
    void configure(const QString& icon, const QString& title, const QString& picture);
    void prepareForReuse() override;
    const FAQRowValues& row() const { return row_; }
    QString title() const { return row_.title; }

  private:
    FAQRowValues row_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::FAQRowValues)
