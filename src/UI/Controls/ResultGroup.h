#pragma once

#include <QColor>
#include <QString>

namespace lumivex {

// The two groups every result list shows (the Bluetooth and Wi-Fi scans and the stored-scan
// details): the user's own devices and all the others, each with its header and colours.
enum class ResultGroup { favorite, suspicious };

struct ResultGroupStyle {
    QString headerText; // in the user's language
    QColor headerColor;
    QColor rowBorderColor;
};

ResultGroupStyle resultGroupStyle(ResultGroup group);

} // namespace lumivex
