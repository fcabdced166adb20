#pragma once

#include <QWidget>

class QBoxLayout;

namespace lumivex {

// A plain stack of arranged views along one axis. Its users set the axis, the spacing,
// how the views share the length and the arranged views themselves.
class StackView : public QWidget {
    Q_OBJECT
  public:
    // fill: the views keep their own size policies; fillEqually: every view gets the same
    // share; equalSpacing: the views keep their preferred size with equal gaps between them.
    enum class Distribution { fill, fillEqually, equalSpacing };

    explicit StackView(QWidget* parent = nullptr);
    ~StackView() override;

    void setAxis(Qt::Orientation axis);
    Qt::Orientation axis() const { return axis_; }
    void setSpacing(int spacing);
    int spacing() const { return spacing_; }
    void setDistribution(Distribution distribution);
    Distribution distribution() const { return distribution_; }
    // Cross-axis alignment of the views; 0 stretches them across.
    void setAlignment(Qt::Alignment alignment);

    void addArrangedSubview(QWidget* view);
    void insertArrangedSubview(QWidget* view, int index);
    // Takes the view out of the arrangement; it stays a child of the stack.
    void removeArrangedSubview(QWidget* view);
    QList<QWidget*> arrangedSubviews() const { return arranged_; }

  private:
    void rebuild();

    Qt::Orientation axis_ = Qt::Horizontal;
    int spacing_ = 0;
    Distribution distribution_ = Distribution::fill;
    Qt::Alignment alignment_;
    QList<QWidget*> arranged_;
    QBoxLayout* box_ = nullptr;
};

} // namespace lumivex
