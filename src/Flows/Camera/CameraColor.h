#pragma once

#include "UI/Localization/L10n.h"

#include <QColor>
#include <QString>

#include <array>

namespace lumivex {

// The tints the user can lay over the black-and-white picture, in button order.
enum class CameraColor { red, green, blue, black };

inline constexpr std::array<CameraColor, 4> allCameraColors{CameraColor::red, CameraColor::green, CameraColor::blue,
                                                            CameraColor::black};

struct CameraColorStyle {
    QString normalImage;
    QString selectedImage;
    QColor tint;            // the plain colour
    double opacity;         // of the tint over the picture
    QString accessibleName; // in the user's language

    QColor tintWithOpacity() const {
        QColor c = tint;
        c.setAlphaF(float(opacity));
        return c;
    }
};

inline CameraColorStyle cameraColorStyle(CameraColor color) {
    switch (color) {
    case CameraColor::red:
        return {QStringLiteral("Camera/red"), QStringLiteral("Camera/redSelected"), QColor(Qt::red), 0.4,
                L10n::accessibilityRed()};
    case CameraColor::green:
        return {QStringLiteral("Camera/green"), QStringLiteral("Camera/greenSelected"), QColor(Qt::green), 0.4,
                L10n::accessibilityGreen()};
    case CameraColor::blue:
        return {QStringLiteral("Camera/blue"), QStringLiteral("Camera/blueSelected"), QColor(Qt::blue), 0.4,
                L10n::accessibilityBlue()};
    case CameraColor::black:
        return {QStringLiteral("Camera/whiteBlack"), QStringLiteral("Camera/whiteBlackSelected"), QColor(Qt::black),
                0.8, L10n::accessibilityBlack()};
    }
    return {};
}

} // namespace lumivex
