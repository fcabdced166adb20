#include "Window.h"

#include "Accessibility.h"
#include "ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleFactory>

#include <vector>

namespace lumivex::ui {

namespace {
const char* kWindowProperty = "lumivexWindow";
const char* kCoveredProperty = "lumivexCoveredByOverlay";
const char* kEscapeProperty = "lumivexEscapeControl";

// A layer leaving the window: hidden, and as reachable as before it was covered.
void takeOff(QWidget* layer) {
    layer->setProperty(kCoveredProperty, QVariant());
    layer->setEnabled(true);
    layer->hide();
}
} // namespace

Window::Window(QObject* parent) : QObject(parent) {
    installAccessibility();
    widget_ = new QWidget();
    widget_->setProperty(kWindowProperty, QVariant::fromValue<QObject*>(this));
    widget_->setMinimumSize(minimumWidth, minimumHeight);
    widget_->resize(defaultWidth, defaultHeight);
    widget_->setWindowTitle(QStringLiteral("Lumivex"));
    widget_->installEventFilter(this);
}

Window::~Window() {
    if (root_ && root_->parent() == this) delete root_.data();
    delete widget_;
}

Window* Window::of(QWidget* topLevel) {
    if (!topLevel) return nullptr;
    return qobject_cast<Window*>(topLevel->property(kWindowProperty).value<QObject*>());
}

ViewController* Window::rootViewController() const {
    return root_;
}

bool Window::isVisible() const {
    return widget_->isVisible();
}

void Window::setRootViewController(ViewController* controller) {
    if (controller == root_) return;
    QPointer<ViewController> old = root_;
    const bool visible = widget_->isVisible();
    if (controller && !controller->parent()) controller->setParent(this);
    if (visible && old) old->beginAppearance(false, false);
    if (controller) {
        QWidget* view = controller->view();
        if (visible) controller->beginAppearance(true, false);
        view->setParent(widget_);
        view->setGeometry(widget_->rect());
        view->show();
        view->lower();
    }
    root_ = controller;
    if (old && old->view()) {
        takeOff(old->view());
        old->view()->setParent(nullptr);
    }
    updateReach();
    if (visible && old) old->endAppearance(false, false);
    if (visible && controller) controller->endAppearance(true, false);
    if (old && old->parent() == this) old->deleteLater();
}

void Window::makeKeyAndVisible() {
    if (widget_->isVisible()) return;
    if (root_) root_->beginAppearance(true, false);
    widget_->show();
    widget_->activateWindow();
    layoutChildren();
    if (root_) root_->endAppearance(true, false);
}

void Window::overrideUserInterfaceStyleLight() {
    // A fixed light palette: the desktop's dark theme must not leak into the app.
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF5, 0xF7));
    light.setColor(QPalette::WindowText, QColor(0x1C, 0x1C, 0x1E));
    light.setColor(QPalette::Text, QColor(0x1C, 0x1C, 0x1E));
    light.setColor(QPalette::ButtonText, QColor(0x1C, 0x1C, 0x1E));
    light.setColor(QPalette::Button, QColor(0xF2, 0xF2, 0xF7));
    light.setColor(QPalette::ToolTipBase, Qt::white);
    light.setColor(QPalette::ToolTipText, QColor(0x1C, 0x1C, 0x1E));
    light.setColor(QPalette::PlaceholderText, QColor(0x8E, 0x8E, 0x93));
    QApplication::setPalette(light);
}

void Window::showOverlay(QWidget* view, bool seeThrough) {
    if (!view) return;
    view->setParent(widget_);
    view->setGeometry(widget_->rect());
    view->show();
    view->raise();
    overlays_.append({view, seeThrough});
    updateReach();
}

void Window::hideOverlay(QWidget* view) {
    if (!view) return;
    takeOff(view);
    overlays_.removeIf([view](const Overlay& o) { return !o.view || o.view == view; });
    updateReach();
}

void Window::updateReach() {
    // Bottom first: each layer and whether what lies beneath it shows through.
    std::vector<std::pair<QWidget*, bool>> layers;
    if (root_ && root_->view()) layers.emplace_back(root_->view(), false);
    for (const auto& o : overlays_)
        if (o.view) layers.emplace_back(o.view, o.seeThrough);
    bool covered = false;
    for (auto i = std::ssize(layers) - 1; i >= 0; --i) {
        const auto [layer, seeThrough] = layers[std::size_t(i)];
        // Only what was hidden here is shown again: a layer hidden by its screen stays hidden.
        if (covered && layer->isVisibleTo(widget_)) {
            layer->hide();
            layer->setProperty(kCoveredProperty, true);
        } else if (!covered && layer->property(kCoveredProperty).toBool()) {
            layer->setProperty(kCoveredProperty, QVariant());
            layer->show();
        }
        layer->setEnabled(i == std::ssize(layers) - 1);
        if (!seeThrough) covered = true;
    }
}

void Window::setEscapeControl(QWidget* control, bool on) {
    if (control) control->setProperty(kEscapeProperty, on ? QVariant(true) : QVariant());
}

QWidget* Window::topLayer() const {
    for (auto i = overlays_.size() - 1; i >= 0; --i)
        if (overlays_[i].view && overlays_[i].view->isVisible()) return overlays_[i].view;
    return root_ && root_->isViewLoaded() ? root_->view() : nullptr;
}

bool Window::pressEscape() {
    QWidget* layer = topLayer();
    if (!layer) return false;
    // The layer's own Escape control that a person can see and press; a screen hidden in a
    // stack or behind a tab does not count.
    const auto candidates = layer->findChildren<QAbstractButton*>();
    for (QAbstractButton* control : candidates) {
        if (!control->property(kEscapeProperty).toBool()) continue;
        if (!control->isVisibleTo(widget_) || !control->isEnabled()) continue;
        control->click();
        return true;
    }
    return closeTopSheet();
}

bool Window::closeTopSheet() {
    QWidget* layer = topLayer();
    if (!layer || !overlays_.size() || layer == (root_ ? root_->view() : nullptr)) return false;
    auto* controller = qobject_cast<ViewController*>(layer->property("lumivexViewController").value<QObject*>());
    if (!controller || !controller->presentingViewController()) return false;
    controller->dismiss(true);
    return true;
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Resize) layoutChildren();
    if (watched == widget_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // The key went unused by the focused control and came up to the window.
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (button && button->window() == widget_ && button->isEnabled() && button->isVisible()) {
                button->click();
                return true;
            }
        }
        if (plain && key->key() == Qt::Key_Escape && pressEscape()) return true;
    }
    return QObject::eventFilter(watched, event);
}

void Window::layoutChildren() {
    if (root_ && root_->view()) root_->view()->setGeometry(widget_->rect());
    for (auto& o : overlays_)
        if (o.view) o.view->setGeometry(widget_->rect());
}

} // namespace lumivex::ui
