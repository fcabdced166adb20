#pragma once

#include <QSize>
#include <QString>

namespace lumivex {

// The kinds of icon button. Each fixes its images and its size.
enum class ButtonKind { back, favorite, settings, flash, scanMode, sound, faq };

struct ButtonKindStyle {
    QString normalImage;
    QString selectedImage;  // empty: the normal image serves the selected state too
    QSize size;             // points
    QString accessibleName; // what the button does, in the user's language
};

ButtonKindStyle styleFor(ButtonKind kind);

} // namespace lumivex
