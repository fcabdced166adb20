#pragma once

#include "UI/Controls/Labels.h"

#include <QPushButton>
#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <vector>

namespace lumivex {

// The finder's four information rows, a title on the left and a value on the right, with
// hairlines between them: the device's name, its signal strength, its identifier and the
// Bluetooth connection. Below them, once the advertisements tell, what the device probably
// is and why.
class DetailsBLEInformationView : public QWidget {
    Q_OBJECT
  public:
    explicit DetailsBLEInformationView(QWidget* parent = nullptr);

    // What the value labels start with, until the finder fills them.
    QString nameDevice;
    int rssiDevice = 0;
    QUuid uuidDevice = QUuid::createUuid();

    Labels* nameValue() const { return nameValue_; }
    Labels* rssiValue() const { return rssiValue_; }
    Labels* uuidValue() const { return uuidValue_; }
    Labels* connectionValue() const { return connectionValue_; }
    Labels* kindValue() const { return kindValue_; }
    QLabel* reasonsLabel() const { return reasonsLabel_; }
    // "Why?" beside the kind, while the reasons have no room under it.
    QPushButton* whyButton() const { return whyButton_; }

    // Shows the kind and its reasons, one a line; an empty kind hides them.
    void setKind(const QString& kind, const QStringList& reasons);
    // Whether the reasons may take their room (a low window leaves none); they are always
    // read out with the kind, and otherwise "Why?" asks for them.
    void setReasonsShown(bool shown);
    // Rows of `rowHeight` (44), or tighter ones on a low window.
    void setCompact(bool compact);

    static QString rssiText(int rssi);
    static QString uuidText(const QUuid& uuid);

  Q_SIGNALS:
    // "Why?" was pressed: the screen shows the reasons.
    void reasonsRequested();

  private:
    void showReasons();
    void remeasure();

    Labels* nameValue_;
    Labels* rssiValue_;
    Labels* uuidValue_;
    Labels* connectionValue_;
    QWidget* kindRow_;
    Labels* kindValue_;
    QLabel* reasonsLabel_;
    QPushButton* whyButton_;
    bool reasonsShown_ = true;
    std::vector<QWidget*> rows_;
};

} // namespace lumivex
