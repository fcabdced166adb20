#pragma once

#include <QByteArray>
#include <QString>

namespace lumivex {

// One sound output of the machine as the sound server names it. A Bluetooth headset that is
// connected shows up here under its own name ("Galaxy Buds2 Pro", "WH-1000XM4 (A2DP)").
struct AudioOutputDevice {
    QByteArray id;
    QString description;
    friend bool operator==(const AudioOutputDevice&, const AudioOutputDevice&) = default;
};

} // namespace lumivex
