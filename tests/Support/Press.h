#pragma once

#include <Qt>
#include <gtest/gtest.h>

class QWidget;

namespace lumivex::testing {

// Presses `control` as a person does with a pointer: the control must be visible, and the
// widget its window shows at the control's centre must be the control or inside it (a button
// under another one, or under an overlay, cannot be pressed); then a real mouse press and
// release go to the window at that point and Qt delivers them. A control inside a scrolled
// list is scrolled into view first, as a person would. Fails, saying why, without pressing.
//
//   ASSERT_TRUE(press(screen->backButton()));
::testing::AssertionResult press(QWidget* control);

// Reaches `control` with the Tab key from where the focus is (it must take focus and be
// reachable), then presses `key` on it (Space for a button).
::testing::AssertionResult pressWithKey(QWidget* control, Qt::Key key = Qt::Key_Space);

} // namespace lumivex::testing
