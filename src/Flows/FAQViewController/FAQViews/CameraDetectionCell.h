#pragma once

#include "Platform/UI/TableView.h"

#include <QLabel>

namespace lumivex {

// The introduction of the camera detection: what the camera tab's filters do, then "Steps to
// Detect Cameras:".
class CameraDetectionCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("CameraDetectionCell");

    explicit CameraDetectionCell(QWidget* parent = nullptr);

    static int heightFor(int width);

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* subtitleLabel() const { return subtitleLabel_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* titleLabel_;
    QLabel* subtitleLabel_;
};

} // namespace lumivex
