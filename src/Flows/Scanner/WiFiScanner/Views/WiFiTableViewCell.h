#pragma once

#include "Platform/UI/CellDelegate.h"
#include "Platform/UI/TableView.h"

#include <QColor>
#include <QString>

namespace lumivex {

// What a result row shows: the device's name over its address or identifier (`detail`, as
// shown: "IP: 192.168.1.4", "UUID: ..."), the card's border in its group's colour, the "New"
// mark and the camera mark's words (empty for none).
struct WiFiRowValues {
    QString name;
    QString detail;
    QColor border;
    bool isNew = false;
    QString cameraMark;
    friend bool operator==(const WiFiRowValues&, const WiFiRowValues&) = default;
};

// Paints a result row: a rounded card with the texts at the left and, at the right, the marks
// stacked and centred together, each as wide as its words need up to a share of the card.
class WiFiRowDelegate : public ui::CellDelegate {
    Q_OBJECT
  public:
    static const WiFiRowDelegate& shared();
    int heightFor(const QStyleOptionViewItem& option, const QVariant& values) const override;
    std::vector<ui::DrawnText> rowTexts(const QStyleOptionViewItem& option, const QVariant& values) const override;

  protected:
    void paintBackground(QPainter& painter, const QStyleOptionViewItem& option, const QVariant& values) const override;

  private:
    struct Mark {
        QString text;
        QRectF rect;
        bool bordered = false;
    };
    struct Layout {
        QRect card;
        QString shownName; // the name, with places to break a long host name
        QRectF name;
        QRectF detail;
        std::vector<Mark> marks;
    };
    static Layout layout(const QRect& rect, const WiFiRowValues& row);
};

// A row of a result list (the Wi-Fi scan and the stored-scan details): a "New" mark for a host
// that was not in the previous scan of its network and a camera mark ("likely camera") for a
// host that looks like one. Painted by WiFiRowDelegate; read aloud from its accessible name.
class WiFiTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("WiFiTableViewCell");
    static constexpr int cellHeight = 96;

    explicit WiFiTableViewCell(QWidget* parent = nullptr);
    void configure(const QString& name, const QString& detail, const QColor& borderColor, bool isNew,
                   const QString& cameraMark = {});
    void prepareForReuse() override;

    // What the row shows, as a person reads it.
    const WiFiRowValues& row() const { return row_; }
    QString name() const { return row_.name; }
    QString detail() const { return row_.detail; }
    bool showsNewMark() const { return row_.isNew; }
    // The camera mark's words, empty when there is none.
    QString cameraMarkText() const { return row_.cameraMark; }
    QColor borderColor() const { return row_.border; }

  private:
    WiFiRowValues row_;
};

} // namespace lumivex

Q_DECLARE_METATYPE(lumivex::WiFiRowValues)
