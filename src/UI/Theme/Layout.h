#pragma once

#include <QSize>

namespace lumivex::layout {

// Shared layout values, in points (Qt device-independent pixels).
inline constexpr int buttonHeight = 56;
inline constexpr int buttonCornerRadius = 14;
inline constexpr int spacing = 15;

// The size of the phone screen the layouts are designed for, which the window starts at.
inline constexpr QSize phoneScreen{390, 844};

// The main screen's size for layouts proportional to the screen. Read once, on first use:
// the size given to setScreenSize before that, else phoneScreen.
QSize screenSize();
int screenHeight();
int screenWidth();
// For the app shell (the window it made) and for tests (a smaller phone). Takes effect for
// reads after the call.
void setScreenSize(const QSize& size);

} // namespace lumivex::layout
