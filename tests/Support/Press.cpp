#include "Press.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace lumivex::testing {

namespace {

QString describe(const QWidget* widget) {
    if (!widget) return QStringLiteral("nothing");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) text += QStringLiteral(" \"%1\"").arg(widget->objectName());
    if (!widget->accessibleName().isEmpty()) text += QStringLiteral(" (%1)").arg(widget->accessibleName());
    return text;
}

::testing::AssertionResult failure(const QWidget* control, const QString& why) {
    return ::testing::AssertionFailure() << describe(control).toStdString() << ' ' << why.toStdString();
}

// Hidden itself or inside something hidden, or in a window that is not shown.
std::optional<QString> notShown(const QWidget* control) {
    if (!control) return QStringLiteral("does not exist");
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->isHidden())
            return w == control ? QStringLiteral("is hidden")
                                : QStringLiteral("is inside ") + describe(w) + QStringLiteral(", which is hidden");
    if (!control->window()->windowHandle() || !control->window()->isVisible())
        return QStringLiteral("is not in a window on the screen");
    return std::nullopt;
}

// Where a person would see the control's middle, in its window.
QPoint centreInWindow(QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

// Scrolls the nearest scrolled list so that the control's middle is inside its viewport.
void scrollIntoView(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area) continue;
        QWidget* viewport = area->viewport();
        if (viewport->rect().contains(control->mapTo(viewport, control->rect().center()))) continue;
        if (auto* scroll = qobject_cast<QScrollArea*>(area)) scroll->ensureWidgetVisible(control);
    }
}

// The widget the window shows at the control's middle is the control or inside it.
std::optional<QString> covered(QWidget* control) {
    QWidget* window = control->window();
    const QPoint at = centreInWindow(control);
    if (!window->rect().contains(at)) return QStringLiteral("has its middle outside its window");
    QWidget* hit = window->childAt(at);
    if (!hit) hit = window;
    if (hit == control || control->isAncestorOf(hit)) return std::nullopt;
    return QStringLiteral("is covered by ") + describe(hit);
}

// A person sees the window laid out: layouts still waiting for their turn of the event loop
// are done first.
void settleLayouts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

::testing::AssertionResult press(QWidget* control) {
    settleLayouts();
    if (const auto why = notShown(control)) return failure(control, *why);
    scrollIntoView(control);
    if (const auto why = covered(control)) return failure(control, *why);
    QWidget* window = control->window();
    QWindow* handle = window->windowHandle();
    // Widget and window coordinates agree for a top-level widget.
    const QPoint at = centreInWindow(control);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pressWithKey(QWidget* control, Qt::Key key) {
    settleLayouts();
    if (const auto why = notShown(control)) return failure(control, *why);
    if (!(control->focusPolicy() & Qt::TabFocus)) return failure(control, QStringLiteral("does not take focus"));
    QWidget* window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        return failure(control, QStringLiteral("is in a window that cannot take the keyboard"));
    // Tab until the control has the focus; coming round to a control twice means Tab never
    // gets there.
    QSet<const QWidget*> seen;
    for (int tabs = 0; QApplication::focusWidget() != control; ++tabs) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() != window) focus = nullptr;
        if ((focus && seen.contains(focus)) || tabs > 500)
            return failure(control, QStringLiteral("cannot be reached with Tab"));
        if (focus) seen.insert(focus);
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    QTest::keyClick(control, key);
    return ::testing::AssertionSuccess();
}

} // namespace lumivex::testing
