#pragma once

#include <QByteArray>
#include <QIconEngine>

#include <memory>

class QSvgRenderer;

namespace lumivex {

// Draws an icon straight from its SVG source at the size and device pixel ratio it is
// asked for, so icons stay sharp on any screen. Holds one image for the Off state and,
// optionally, another for the On state (a selected/checked control).
class SvgIconEngine : public QIconEngine {
  public:
    SvgIconEngine(const QByteArray& offSvg, const QByteArray& onSvg);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

  private:
    std::shared_ptr<QSvgRenderer> rendererFor(QIcon::State state) const;

    std::shared_ptr<QSvgRenderer> off_;
    std::shared_ptr<QSvgRenderer> on_;
};

} // namespace lumivex
