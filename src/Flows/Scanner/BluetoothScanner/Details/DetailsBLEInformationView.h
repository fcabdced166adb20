#pragma once

#include "UI/Controls/Labels.h"

#include <QUuid>
#include <QWidget>

namespace lumivex {

// The finder's four information rows, a title on the left and a value on the right, with
// hairlines between them: the device's name, its signal strength, its identifier and the
// Bluetooth connection.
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

    static QString rssiText(int rssi);
    static QString uuidText(const QUuid& uuid);

  private:
    Labels* nameValue_;
    Labels* rssiValue_;
    Labels* uuidValue_;
    Labels* connectionValue_;
};

} // namespace lumivex
