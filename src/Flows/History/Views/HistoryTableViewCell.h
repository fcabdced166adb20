#pragma once

#include "Platform/UI/TableView.h"

#include <QString>

class QFrame;
class QLabel;

namespace lumivex {

namespace ui {
class ImageView;
}

// One stored scan in the history list: the kind's picture, the scan's date and time, and
// how many devices it found over how many of them were suspicious.
class HistoryTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("HistoryTableViewCell");
    static constexpr int cellHeight = 80;

    explicit HistoryTableViewCell(QWidget* parent = nullptr);

    // `imageName` is "History/wifi" or "History/bluetooth".
    void configure(const QString& imageName, const QString& dateLabel, int total, int suspicious);

    QString imageName() const { return imageName_; }
    QLabel* dateLabel() const { return dateLabel_; }
    QLabel* totalLabel() const { return totalLabel_; }
    QLabel* slashLabel() const { return slashLabel_; }
    QLabel* suspiciousLabel() const { return suspiciousLabel_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutCard();

    QFrame* card_;
    ui::ImageView* image_;
    QLabel* dateLabel_;
    QLabel* totalLabel_;
    QLabel* slashLabel_;
    QLabel* suspiciousLabel_;
    QString imageName_;
};

} // namespace lumivex
