#pragma once

#include "Platform/Bluetooth/RadioPeripheral.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace lumivex {

// How a tracker's frames are told apart from those of another tracker of its family, and
// whether they say the tag is away from its owner. Trackers change their Bluetooth address
// (and so the radio's identifier) to stay unlinkable; each family keeps something else fixed
// for a while, and that is what links its sightings:
//
// - Find My (Apple, company 0x004C, frame type 0x12). A tag away from its owner sends the
//   long frame (length 0x19) that carries 22 bytes of its current public key plus two bits
//   of the first key byte; those are its identity. The key, and with it the address, changes
//   once a day while the tag is separated (every 15 minutes near its owner), so a separated
//   tag is linked through a whole day and never across its daily change. Near its owner it
//   sends the short frame (length 0x02), which carries no key: linked by address only, and
//   not counted.
// - Find My Device network (Google, Eddystone service 0xFEAA, frame types 0x40/0x41). The
//   ephemeral identifier after the frame type is the identity. 0x41 marks the unwanted-
//   tracking protection mode that a tag enters when separated from its owner; the identifier
//   then changes once a day, otherwise every 1024 s (linking is impossible across changes).
// - Samsung (service 0xFD5A). Bytes 4 to 11 of the service data are the privacy identifier,
//   bytes 1 to 3 an aging counter that goes up by one each time the identifier and the
//   address change (every 15 minutes); the top three bits of byte 0 are the tag's offline
//   state (1 premature offline, 2 offline, 3 overmature offline: separated, the first only
//   for a few minutes; 4 and up: connected to or near its owner). A new identifier whose
//   counter follows that of a tag last heard a moment ago is the same tag.
// - Every other tracker of the table (Tile, Chipolo, tags known by appearance or name): the
//   radio's identifier, that is the address. Tile and most simple tags keep a fixed address,
//   so that works; a tag that changes its address cannot be linked. These frames say nothing
//   about the owner, so the tag counts as possibly separated.
enum class TrackerFamily : std::uint8_t { findMy = 1, findMyDevice = 2, samsung = 3, other = 4 };

// "findMy", "findMyDevice", "samsung", "other": stable, for the command line and the store.
QString toString(TrackerFamily family);

enum class Separation : std::uint8_t {
    unknown,   // the frames do not say: counted, the places rule judges
    separated, // away from its owner: counted
    withOwner, // near its owner: not a threat, not counted
};

QString toString(Separation separation);

struct TrackerFrame {
    TrackerFamily family = TrackerFamily::other;
    // What links the frames of one tracker within its rotation period (family-specific bytes).
    QByteArray identity;
    Separation separation = Separation::unknown;
    // Samsung's aging counter, which moves on by one at each change of identity.
    std::optional<std::uint32_t> counter;
};

// What a tracker's advertisement says about it, read by its family's rules; a peripheral that
// sends no frame of a family with rules of its own is linked by its radio identifier.
TrackerFrame readTrackerFrame(const RadioPeripheral& peripheral);

} // namespace lumivex
