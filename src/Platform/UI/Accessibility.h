#pragma once

#include <functional>

class QAccessibleEvent;

namespace lumivex::ui {

// Makes every control behave through accessibility as it does under the mouse: a button's
// press (and, for one that toggles, its toggle) action is a click, a tab-bar item is a page
// tab that reports whether it is selected, and a table row is a list item whose press action
// selects it. Qt's own interfaces toggle a checkable button without a click, which a control
// that acts on clicks never sees.
// Installs an interface factory with Qt once; every widget of ours calls it when it is made,
// before assistive technology can ask for an interface. Main thread.
void installAccessibility();

// Tells assistive technology of a change, when any listens, and the observer below.
void announce(QAccessibleEvent& event);
// Sees every change told through announce, also where no assistive technology listens
// (offscreen, nothing does). An empty function stops it. Main thread.
void observeAnnouncements(std::function<void(QAccessibleEvent&)> observer);

} // namespace lumivex::ui
