#pragma once

#include "FAQPanelView.h"

namespace lumivex {

// The guide to the two detection methods: one text, with the first "Bluetooth" and the first
// "Wi-Fi" in it stressed.
class LumivexAppGuideView : public FAQPanelView {
    Q_OBJECT
  public:
    explicit LumivexAppGuideView(QWidget* parent = nullptr);

    QLabel* botomText() const { return botomText_; }
    // The text as rich text, with the stressed words marked up.
    static QString emphasised(const QString& text, const QStringList& words);

  private:
    QLabel* botomText_;
};

} // namespace lumivex
