#pragma once

#include <string>

namespace lumivex {

// Why a camera request gave no cameras: the transfer failed, no body came, or the body could
// not be decoded.
struct CameraFetchError {
    std::string domain;
    int code = 0;
    std::string localizedDescription; // the text for the console line
    std::string debugDescription;     // with details, for the command line and logs
    int httpStatus = 0;               // the server's answer status, 0 when none came
};

} // namespace lumivex
