#pragma once

#include <QStringList>

class QWidget;

namespace lumivex::testing {

// Every text on screen below `top` that is not shown whole: a label too small for its text
// (a wrapped text with more lines than fit, a line wider than the label, a word wider than
// it), or a label that reaches past a widget around it. One entry per label: where it is,
// its text, and what is cut. Hidden widgets and the inside of scroll areas (whose content
// can be scrolled into view) are not judged.
QStringList clippedTexts(QWidget* top);

} // namespace lumivex::testing
