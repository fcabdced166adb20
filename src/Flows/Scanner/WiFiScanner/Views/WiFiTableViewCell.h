#pragma once

#include "Platform/UI/TableView.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;

namespace lumivex {

// A row of a result list (the Wi-Fi scan and the stored-scan details): a rounded card in the
// group's border colour with the device's name over its address or identifier, and at the
// right a "New" mark for a host that was not in the previous scan of its network and a camera
// mark ("likely camera") for a host that looks like one.
class WiFiTableViewCell : public ui::TableViewCell {
    Q_OBJECT
  public:
    static inline const QString reuseIdentifier = QStringLiteral("WiFiTableViewCell");
    static constexpr int cellHeight = 96;

    explicit WiFiTableViewCell(QWidget* parent = nullptr);

    // `detail` is the second line as shown ("IP: 192.168.1.4", "UUID: ..."); `cameraMark` the
    // words of the camera mark, empty for none.
    void configure(const QString& name, const QString& detail, const QColor& borderColor, bool isNew,
                   const QString& cameraMark = {});
    void prepareForReuse() override;

    // What the row shows, as a person reads it.
    QString name() const { return name_; }
    QString detail() const;
    bool showsNewMark() const;
    // The camera mark's words, empty when there is none.
    QString cameraMarkText() const;
    QColor borderColor() const { return border_; }

    QLabel* deviceLabel() const { return deviceLabel_; }
    QLabel* idLabel() const { return idLabel_; }
    QLabel* newMark() const { return newMark_; }
    QLabel* cameraMark() const { return cameraMark_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutCard();
    void updateNameText();

    QFrame* card_;
    QLabel* deviceLabel_;
    QLabel* idLabel_;
    QLabel* newMark_;
    QLabel* cameraMark_;
    QString name_;
    QColor border_;
};

} // namespace lumivex
