#pragma once

#include "UI/Controls/Labels.h"

#include <QString>
#include <QWidget>

namespace lumivex {

class StackView;

// The facts about one host: address, name, hardware address and connection, one row each
// (a title on the left, the value on the right), with hairlines between the rows.
class DetailsWiFiInformationView : public QWidget {
    Q_OBJECT
  public:
    explicit DetailsWiFiInformationView(QWidget* parent = nullptr);

    // The values the labels are first made from; a screen then writes a host's values
    // straight into the labels.
    QString idDevice;
    QString nameDevice;
    QString macAddress;
    QString connectionDevice;

    Labels* idLabel() const { return idLabel_; }
    Labels* nameLabel() const { return nameLabel_; }
    Labels* macLabel() const { return macLabel_; }
    Labels* connectionLabel() const { return connectionLabel_; }
    // The row titles, top to bottom.
    QList<Labels*> titleLabels() const { return titles_; }

  private:
    StackView* row(const QString& title, Labels* value);

    Labels* idLabel_;
    Labels* nameLabel_;
    Labels* macLabel_;
    Labels* connectionLabel_;
    QList<Labels*> titles_;
};

} // namespace lumivex
