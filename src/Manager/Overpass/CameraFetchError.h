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
};

} // namespace lumivex
