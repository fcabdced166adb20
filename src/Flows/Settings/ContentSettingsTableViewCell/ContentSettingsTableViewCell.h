#pragma once

#include "Platform/UI/TableView.h"
#include "UI/Controls/CardList.h"

#include <QString>

namespace lumivex {

// What a settings entry shows: its icon, title, value (the distance unit; empty for none) and
// arrow, by picture names.
struct SettingsRowValues {
    QString iconName;
    QString title;
    QString value;
    QString arrowName;
    friend bool operator==(const SettingsRowValues&, const SettingsRowValues&) = default;
};

// Paints a settings entry: a rounded card with the icon, the title (wrapped), the value at the
// right as wide as its words, and the arrow.
class SettingsRowDelegate : public CardRowDelegate {
    Q_OBJECT
  public:
    static const SettingsRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    struct Layout {
        QRect card;
        QRectF icon;
        QRectF title;
        QRectF value;
        QRectF arrow;
    };
    static Layout layout(const QRect& row, const SettingsRowValues& values);
};

// One entry of the settings list, painted by SettingsRowDelegate.
class ContentSettingsTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("ContentSettingsTableViewCell");
    static constexpr int rowHeight = 64;

    explicit ContentSettingsTableViewCell(QWidget* parent = nullptr);
    void configure(const QString& iconName, const QString& title, const QString& value, const QString& arrowName);
    void prepareForReuse() override;
    // What the row shows.
    const SettingsRowValues& row() const { return row_; }
    QString title() const { return row_.title; }
    QString value() const { return row_.value; }

  private:
    SettingsRowValues row_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::SettingsRowValues)
