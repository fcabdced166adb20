#pragma once

#include <QString>

namespace lumivex {

// How the camera evidence probes run. The defaults are what the app uses: a /24 of 60 hosts
// is judged within two seconds of its last host.
struct CameraEvidenceOptions {
    QString interfaceName;        // the sweep's: empty for the interface of the default route
    double connectTimeout = 0.7;  // a port that has not answered by then counts as closed
    double answerTimeout = 0.8;   // how long an open RTSP port may take to answer OPTIONS
    double discoveryWindow = 1.2; // how long answers to the group queries are awaited
};

} // namespace lumivex
