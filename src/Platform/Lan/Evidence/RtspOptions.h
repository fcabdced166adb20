#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace lumivex {

// The smallest RTSP exchange that tells a video server from any other open port: an OPTIONS
// request, whose answer starts "RTSP/1.0 " whatever its status (401 too: the server spoke RTSP).
class RtspOptions {
  public:
    enum class Answer {
        incomplete, // too little has come to tell
        rtsp,
        other,
    };

    static QByteArray request(std::uint32_t address, std::uint16_t port, const QString& userAgent);
    static Answer judge(const QByteArray& received);
};

} // namespace lumivex
