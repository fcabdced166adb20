#include "QrCode.h"

#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <qrencode.h>

namespace lumivex {

Result<QrCode> QrCode::encode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    errno = 0;
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_M), &QRinput_free);
    if (!input)
        return Error::make(QrCodeReason::encoderFailed, QStringLiteral("The QR code could not be made"),
                           QString::fromLocal8Bit(std::strerror(errno)));
    // Readers guess the character set of plain bytes; an ECI header says "UTF-8" (26), so
    // "ä" reads as "ä". Plain ASCII needs none and stays readable by the oldest readers.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
    if ((!ascii && QRinput_appendECIheader(input.get(), 26) != 0) ||
        QRinput_append(input.get(), QR_MODE_8, int(utf8.size()),
                       reinterpret_cast<const unsigned char*>(utf8.constData())) != 0)
        return Error::make(QrCodeReason::encoderFailed, QStringLiteral("The QR code could not be made"),
                           QString::fromLocal8Bit(std::strerror(errno)));
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), &QRcode_free);
    if (!code) {
        if (errno == ERANGE)
            return Error::make(QrCodeReason::tooLong, QStringLiteral("The text is too long for a QR code"),
                               QStringLiteral("%1 bytes").arg(utf8.size()));
        return Error::make(QrCodeReason::encoderFailed, QStringLiteral("The QR code could not be made"),
                           QString::fromLocal8Bit(std::strerror(errno)));
    }
    QrCode result;
    result.size_ = code->width;
    result.modules_.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < result.modules_.size(); ++i)
        result.modules_[i] = (code->data[i] & 1) != 0; // bit 0: dark module
    return result;
}

QImage QrCode::image(int scale) const {
    scale = std::max(scale, 1);
    const int side = (size_ + 2 * quietZone) * scale;
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            if (isDark(x, y))
                painter.fillRect((x + quietZone) * scale, (y + quietZone) * scale, scale, scale, Qt::black);
    return picture;
}

} // namespace lumivex
