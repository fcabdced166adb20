#pragma once

#include <QLabel>
#include <QWidget>

namespace lumivex {

// The card that explains how a device gets onto the map, shown under "My Devices" while
// the user has no device of their own.
class PromptView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int cardWidth = 286;
    static constexpr int cardHeight = 110;

    explicit PromptView(QWidget* parent = nullptr);
    QLabel* titleLabel;

    // The card's width within `available`: its designed width, or wider when a line of the
    // text in the user's language needs it.
    int preferredWidth(int available) const;
    // The card's height for its width: at least its designed height, more when the text in
    // the user's language needs it.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace lumivex
