#pragma once

#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/TableView.h"

namespace lumivex {

// Paints the introduction of the camera detection: what the camera tab's filters do, then
// "Steps to Detect Cameras:", both wrapped; its values are those two texts (a QStringList).
class CameraDetectionDelegate : public ui::CellDelegate {
    Q_OBJECT
  public:
    static const CameraDetectionDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;
};

// The introduction row of the camera detection panel, painted by CameraDetectionDelegate.
class CameraDetectionCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("CameraDetectionCell");

    explicit CameraDetectionCell(QWidget* parent = nullptr);
    static int heightFor(int width);
    QString introText() const;
    QString stepsText() const;
};

} // namespace lumivex
