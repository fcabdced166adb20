#pragma once

#include "Platform/Camera/GlintDetector.h"

#include <QRectF>
#include <QSize>
#include <QWidget>

#include <vector>

namespace lumivex {

// Rings over the camera picture where glints were found. It has the picture's frame and
// stretches the picture's coordinates to it as the picture is stretched; taps go through.
class GlintMarksView : public QWidget {
    Q_OBJECT
  public:
    // A ring is never smaller than this, in points, however small the glint.
    static constexpr qreal minimumRadius = 12;

    explicit GlintMarksView(QWidget* parent = nullptr);

    // The glints of a picture of `pictureSize` pixels; an empty list clears the rings.
    void setGlints(std::vector<GlintDetector::Glint> glints, QSize pictureSize);
    const std::vector<GlintDetector::Glint>& glints() const { return glints_; }
    // The rings' bounds in this view's coordinates.
    std::vector<QRectF> ringRects() const;

    // The picture in colour with the rings drawn on it as the view draws them, for keeping.
    static QImage pictureWithRings(const QImage& picture, const std::vector<GlintDetector::Glint>& glints);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<GlintDetector::Glint> glints_;
    QSize pictureSize_;
};

} // namespace lumivex
