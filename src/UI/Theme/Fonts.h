#pragma once

#include <QFont>
#include <QString>

namespace lumivex {

// The app's three faces by their names, at a size in points (device-independent pixels,
// so a 17-point font is 17 pixels high on a standard screen). The faces are served by Inter
// Regular, Medium and SemiBold, which share the metrics of the system UI font the names come
// from. A face that cannot be made gives the application's default font at that size.
class Fonts {
  public:
    static constexpr const char* regularFace = "SFProText-Regular";
    static constexpr const char* mediumFace = "SFProText-Medium";
    static constexpr const char* semiboldFace = "SFProText-Semibold";

    static QFont font(const QString& faceName, qreal points);
    static QFont regular(qreal points);
    static QFont medium(qreal points);
    static QFont semibold(qreal points);
    // Whether the face behind a name could be made (otherwise font() falls back).
    static bool isAvailable(const QString& faceName);

    // Shared fonts, made once on first use.
    static const QFont& navigationTitle(); // Semibold 22
    static const QFont& sectionHeader();   // Semibold 20
    static const QFont& buttonTitle();     // Semibold 17
    static const QFont& progressNumber();  // Semibold 28
    static const QFont& deviceName();      // Medium 17
    static const QFont& deviceDistance();  // Medium 14
    static const QFont& labelTitle();      // Regular 18
    static const QFont& historyRow();      // Regular 17
    static const QFont& mapText();         // Regular 14
    static const QFont& labelValue();      // Regular 13
};

} // namespace lumivex
