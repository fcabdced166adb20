#include "OverpassQuery.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lumivex {

std::string OverpassQuery::boundingBoxText(double latitude, double longitude, double latitudeSpan,
                                           double longitudeSpan) {
    // The sums are written in this order on purpose: they must round exactly as they always
    // have, or the text of the same area changes in its last digit.
    const double south = latitude - latitudeSpan * 0.5;
    const double west = longitude - longitudeSpan * 0.5;
    const double north = latitudeSpan * 0.5 + latitude;
    const double east = longitudeSpan * 0.5 + longitude;
    return doubleText(south) + "," + doubleText(west) + "," + doubleText(north) + "," + doubleText(east);
}

std::string OverpassQuery::queryText(const std::string& boundingBoxText) {
    return "[out:json][timeout:25];\nnode[\"man_made\"=\"surveillance\"](" + boundingBoxText + ");\nout body;";
}

std::string OverpassQuery::doubleText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    const auto scientific = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, scientific.ptr);
    const auto e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Integers are written out as long as a double holds every one of them (up to 2^53).
    if (exponent < -4 || std::fabs(value) > 0x1.0p53) return text;
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.assign(buffer, fixed.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

} // namespace lumivex
