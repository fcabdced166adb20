#pragma once

#include "Platform/Core/Result.h"

#include <QImage>
#include <QString>
#include <vector>

namespace lumivex {

enum class QrCodeReason { tooLong = 1, encoderFailed };
template <> struct ErrorReason<QrCodeReason> { static constexpr auto domain = ErrorDomain::platform; };

// A QR code (libqrencode, error correction level M) of a text in UTF-8, as a square of dark
// and light modules.
class QrCode {
  public:
    static Result<QrCode> encode(const QString& text);

    int size() const { return size_; } // modules per side
    bool isDark(int x, int y) const { return modules_[std::size_t(y * size_ + x)]; }
    // Black modules on white, `scale` pixels each, with the four-module light margin that
    // readers need around the code.
    QImage image(int scale) const;

    static constexpr int quietZone = 4;

  private:
    int size_ = 0;
    std::vector<bool> modules_;
};

} // namespace lumivex
