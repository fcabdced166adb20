#pragma once

#include <QString>

#include <optional>

namespace lumivex {

// Where the machine was when it heard a tracker: a position with its accuracy when one is
// known, the network it was on (the default gateway's hardware address and the subnet) when
// that is known, both, or neither.
//
// A laptop rarely knows its position, but it changes networks as its owner goes from home to
// the café to the office: the network alone already tells places apart.
struct WatchPlace {
    struct Position {
        double latitude = 0;
        double longitude = 0;
        double accuracy = 0; // metres, the radius the platform is fairly sure of
        friend bool operator==(const Position&, const Position&) = default;
    };

    std::optional<Position> position;
    std::optional<QString> network; // networkKey()

    // Two positions are apart by more than this plus both accuracies before they count as
    // two places: a position that jumps by less than its own uncertainty is the same place.
    static constexpr double separationMeters = 400;

    bool isKnown() const { return position || network; }

    // Surely two places: two positions farther apart than 400 m plus both accuracies, else
    // (without two positions) two different networks. A place that cannot be compared with
    // the other (a position against a network, anything against an unknown place) is not
    // known to be elsewhere, so it never makes a new place.
    static bool distinct(const WatchPlace& a, const WatchPlace& b);
    // The same place as far as it can be told, known in the same way: consecutive sightings
    // there may be kept as one.
    static bool same(const WatchPlace& a, const WatchPlace& b);

    // "aa:bb:cc:dd:ee:ff 192.168.1.0/24": the gateway's hardware address (lower case) and the
    // subnet. Without a hardware address (a point-to-point link), the gateway's address
    // stands in for it: "gw 10.8.0.1 10.8.0.0/24".
    static QString networkKey(const std::optional<QString>& gatewayMac, const QString& gatewayAddress,
                              const QString& subnet);

    // The subnet of the network ("192.168.1.0/24"), if the place has one.
    std::optional<QString> subnet() const;

    // A short text for a person: "52.52000, 13.40500 (±20 m)", "network 192.168.1.0/24",
    // or empty for an unknown place.
    QString describe() const;

    friend bool operator==(const WatchPlace&, const WatchPlace&) = default;
};

// Metres between two positions on the WGS84 ellipsoid.
double watchDistanceMeters(const WatchPlace::Position& a, const WatchPlace::Position& b);

} // namespace lumivex
