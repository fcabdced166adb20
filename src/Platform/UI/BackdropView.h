#pragma once

#include <QColor>
#include <QWidget>

namespace lumivex::ui {

// The view behind a modal card: it covers the window in a colour and reports a tap on itself,
// outside any of its children, the usual way to close such a card.
class BackdropView : public QWidget {
    Q_OBJECT
  public:
    explicit BackdropView(const QColor& color, QWidget* parent = nullptr);

  Q_SIGNALS:
    void tapped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor color_;
};

} // namespace lumivex::ui
