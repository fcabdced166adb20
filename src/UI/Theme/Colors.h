#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivex {

// The app's named colours. Screens ask by name; a name that is not defined gives no
// colour, and the control keeps its own default. Names of the form "hex" + six hex digits
// are exactly that sRGB value.
class Colors {
  public:
    static std::optional<QColor> named(const QString& name);
    static QStringList names();

    static QColor mainWhite(); // screen, tab bar and cell backgrounds; BaseButton titles
    static QColor mainBlue();  // accent; BaseButton background; tab bar tint
    static QColor mainRed();   // the suspicious-devices section
    static QColor hex0f65c2(); // BaseButton while pressed
    static QColor textMain();  // primary text
    static QColor textGray();  // secondary text
    static QColor lightGray(); // separators and light fills
    static QColor hexEBEBEB(); // hairlines and borders
    static QColor lightRed();
    static QColor lightBlue();
    static QColor cellColor();
    static QColor hexE74493(); // the map's camera filter
    static QColor hexFC6700(); // the map's own-devices filter
};

// Shorthand for Colors::named.
std::optional<QColor> color(const QString& name);

} // namespace lumivex
