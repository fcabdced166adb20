#pragma once

#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/TableView.h"

#include <QString>

namespace lumivex {

// What a step shows: its number ("1."), title and text.
struct StepRowValues {
    QString number;
    QString title;
    QString text;
    friend bool operator==(const StepRowValues&, const StepRowValues&) = default;
};

// Paints a numbered step: the number and the title in the accent colour, the text under them,
// all wrapped; the row is as tall as its texts (heightFor).
class StepRowDelegate : public ui::CellDelegate {
    Q_OBJECT
  public:
    static const StepRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;
};

// One numbered step of an FAQ panel, painted by StepRowDelegate.
class HowToUseViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("HowToUseViewCell");

    explicit HowToUseViewCell(QWidget* parent = nullptr);
    void configure(const QString& number, const QString& title, const QString& text);
    // The height the step needs at a width, so that nothing is cut off.
    static int heightFor(int width, const QString& title, const QString& text);
    // The height of a text wrapped at a width.
    static int textHeight(const QFont& font, int width, const QString& text);
    QString number() const { return row_.number; }
    QString title() const { return row_.title; }
    QString text() const { return row_.text; }

  private:
    StepRowValues row_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::StepRowValues)
