#pragma once

#include <QWidget>

namespace lumivex {

// A wrapped text that shows as many whole lines as its height holds and ends the last one
// with "…" when there is more, instead of cutting a line through. The whole text is its
// accessible description.
class ClampedLabel : public QWidget {
    Q_OBJECT
  public:
    explicit ClampedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColor(const QColor& color);
    // The text as drawn, line by line (for tests and accessibility).
    QStringList visibleLines() const;
    bool isTruncated() const;
    // The lines `text` shows as in a label `width` by `height` pixels in `font`.
    static QStringList clampedLines(const QString& text, const QFont& font, int width, int height);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor color_;
};

} // namespace lumivex
