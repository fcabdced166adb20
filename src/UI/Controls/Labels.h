#pragma once

#include "UI/Controls/LabelKind.h"

#include <QLabel>

namespace lumivex {

// A label made by kind: `title` is Regular 18 "textMain" on the left; `value` and
// `detailValue` are Regular 13 "textGray" on the right and shrink their font so that the
// whole text fits the label's width.
class Labels : public QLabel {
    Q_OBJECT
  public:
    explicit Labels(LabelKind kind, const QString& text = QString(), QWidget* parent = nullptr);

    LabelKind kind() const { return kind_; }
    bool shrinksToFit() const;
    // The font the text is drawn with at the current width.
    QFont fittedFont() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    LabelKind kind_;
};

} // namespace lumivex
