#include "ActivityIndicatorView.h"

#include "Platform/Core/Scheduler.h"

#include <QPainter>

namespace lumivex::ui {

namespace {
constexpr int spokes = 12;
constexpr double stepSeconds = 1.0 / spokes; // one turn a second
} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget* parent) : QWidget(parent), style_(style) {
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
    timer_.cancel();
}

QSize ActivityIndicatorView::sizeHint() const {
    return style_ == Style::large ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    show();
    timer_ = Scheduler::main().every(stepSeconds, [this](const TimerHandle&) {
        step_ = (step_ + 1) % spokes;
        update();
    });
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    timer_.cancel();
    hide();
}

void ActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize size = sizeHint();
    const double radius = std::min(width(), height()) / 2.0;
    const double outer = std::min(radius, size.width() / 2.0);
    const double inner = outer * 0.45;
    const double thickness = outer * 0.2;
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the current step is solid; the ones behind it fade out.
        const int age = (step_ - i + spokes) % spokes;
        QColor c = color;
        c.setAlphaF(color.alphaF() * (1.0 - 0.75 * age / double(spokes - 1)));
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        p.save();
        p.rotate(i * 360.0 / spokes);
        p.drawLine(QPointF(0, -inner), QPointF(0, -outer + thickness / 2));
        p.restore();
    }
}

} // namespace lumivex::ui
