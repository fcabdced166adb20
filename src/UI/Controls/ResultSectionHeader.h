#pragma once

#include "UI/Controls/ResultGroup.h"

#include <QWidget>

class QLabel;

namespace lumivex {

// The header of a result group: the group's name in its colour, 28 points from the left on
// the screen's background, centred in the header's height.
class ResultSectionHeader : public QWidget {
    Q_OBJECT
  public:
    static constexpr int headerHeight = 24;
    // The height a list gives the header: 24 points, or the line's height where the font
    // needs more (the section font is a pixel taller than 24 on this platform).
    static int height();

    explicit ResultSectionHeader(ResultGroup group, QWidget* parent = nullptr);
    QLabel* label() const { return label_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* label_;
};

} // namespace lumivex
