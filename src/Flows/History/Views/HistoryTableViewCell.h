#pragma once

#include "Platform/UI/TableView.h"
#include "UI/Controls/CardList.h"

#include <QString>

namespace lumivex {

// What a history row shows: the kind's picture ("History/wifi" or "History/bluetooth"), the
// scan's date and time, and how many devices it found over how many were suspicious.
struct HistoryRowValues {
    QString imageName;
    QString date;
    int total = 0;
    int suspicious = 0;
    friend bool operator==(const HistoryRowValues&, const HistoryRowValues&) = default;
};

// Paints a history row: a card with the picture at the left, the counts at the right as wide
// as their figures, and the date in what is left.
class HistoryRowDelegate : public CardRowDelegate {
    Q_OBJECT
  public:
    static const HistoryRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    static QRect cardRect(const QRect& row);
};

// One stored scan in the history list, painted by HistoryRowDelegate.
class HistoryTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("HistoryTableViewCell");
    static constexpr int cellHeight = 80;

    explicit HistoryTableViewCell(QWidget* parent = nullptr);
    // `imageName` is "History/wifi" or "History/bluetooth".
    void configure(const QString& imageName, const QString& dateLabel, int total, int suspicious);
    QString imageName() const { return row_.imageName; }
    // What the row shows, as a person reads it.
    QString date() const { return row_.date; }
    int total() const { return row_.total; }
    int suspicious() const { return row_.suspicious; }

  private:
    HistoryRowValues row_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::HistoryRowValues)
