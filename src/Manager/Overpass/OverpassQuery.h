#pragma once

#include <string>

namespace lumivex {

// The text of an Overpass request for the surveillance cameras in a bounding box.
class OverpassQuery {
  public:
    // "south,west,north,east" of the area with that centre and those spans (degrees), not
    // clamped to valid latitudes or longitudes.
    static std::string boundingBoxText(double latitude, double longitude, double latitudeSpan, double longitudeSpan);
    // The three-line query for the bounding-box text, without a final line feed.
    static std::string queryText(const std::string& boundingBoxText);
    // The usual text of a double: the shortest decimal that reads back as the same value,
    // with at least one digit after the point ("37.0"), in exponent form below 0.0001
    // ("1e-05") and above 2^53 ("1e+16").
    static std::string doubleText(double value);
};

} // namespace lumivex
