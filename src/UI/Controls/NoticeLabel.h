#pragma once

#include <QLabel>

namespace lumivex {

// A sentence that tells the user what went wrong or what a result means (a sweep that could
// not run, a history that could not be read): centred, in the warning colour, wrapped over as
// many lines as it needs and never cut. Hidden until a screen shows it.
class NoticeLabel : public QLabel {
    Q_OBJECT
  public:
    explicit NoticeLabel(const QString& text = QString(), QWidget* parent = nullptr);
};

} // namespace lumivex
