#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace lumivex::ui {

// A row of mutually exclusive segments, one of them selected. Each segment is a checkable
// button with its title as its accessible name, so a tap, the keyboard and an assistive
// technology's "Toggle" action all select it alike (the control follows `toggled`, not
// only `clicked`). valueChanged is sent when the selection changes, never for the segment
// that was already selected. Main thread only.
class SegmentedControl : public QWidget {
    Q_OBJECT
  public:
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    int selectedSegmentIndex() const { return selected_; }
    // Selects a segment as a tap would (valueChanged when it changes).
    void setSelectedSegmentIndex(int index);
    int numberOfSegments() const { return int(segments_.size()); }
    QPushButton* segment(int index) const { return segments_.value(index); }

    // Appearance: the selected segment's fill and text, the others' text, the track.
    void setColors(const QColor& selectedFill, const QColor& selectedText, const QColor& text, const QColor& track);
    void setTitleFont(const QFont& font);

    QSize minimumSizeHint() const override;

  Q_SIGNALS:
    void valueChanged(int index);

  private:
    void restyle();

    QButtonGroup* group_;
    QList<QPushButton*> segments_;
    int selected_ = 0;
    QColor selectedFill_ = Qt::white;
    QColor selectedText_ = Qt::black;
    QColor text_ = Qt::black;
    QColor track_ = QColor(0xEE, 0xEE, 0xEF);
};

} // namespace lumivex::ui
