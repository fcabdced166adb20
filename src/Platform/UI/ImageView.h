#pragma once

#include <QIcon>
#include <QImage>
#include <QWidget>

class QPainter;

namespace lumivex::ui {

enum class ContentMode { scaleToFill, scaleAspectFit, scaleAspectFill };

// Shows one picture scaled to its bounds by a content mode, over an optional background
// colour. A vector icon is drawn at the view's own resolution.
class ImageView : public QWidget {
    Q_OBJECT
  public:
    explicit ImageView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    void setIcon(const QIcon& icon);
    QImage image() const { return image_; }
    bool hasImage() const { return !image_.isNull() || !icon_.isNull(); }

    ContentMode contentMode = ContentMode::scaleToFill;
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return background_; }
    // Rounds the picture's corners (and the background's) to this radius; 0 keeps them square.
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return cornerRadius_; }

    // Paints a picture as an image view of `rect` would: for rows and other widgets that
    // paint their pictures themselves.
    static void draw(QPainter& painter, const QRectF& rect, const QIcon& icon, ContentMode mode, qreal cornerRadius = 0,
                     const QImage& image = {}, const QColor& background = {});

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
    QIcon icon_;
    QColor background_;
    qreal cornerRadius_ = 0;
};

} // namespace lumivex::ui
