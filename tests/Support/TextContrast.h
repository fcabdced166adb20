#pragma once

#include <QColor>
#include <QStringList>

class QWidget;

namespace lumivex::testing {

// The contrast ratio of two colours as the web's accessibility guidelines define it: 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// Every text on screen in `top` that is fainter than 4.5:1 against what lies behind it (3:1
// for large text: 24 px, or 18.5 px bold), judged from the painted pixels: the background is
// the most common colour in the text's box, the text's colour the one that stands out most.
// Labels and buttons with a text are judged where they can be seen; disabled controls (which
// the guidelines leave out) are not. One entry per text: where it is, its text, the ratio.
QStringList lowContrastTexts(QWidget* top);

} // namespace lumivex::testing
