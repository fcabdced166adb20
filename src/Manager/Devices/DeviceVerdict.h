#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lumivex {

// What a Bluetooth device probably is, judged from its advertisements. A tracker that
// follows the user matters as much as a camera, so it is a kind of its own.
enum class DeviceKind { unknown, audio, camera, tracker };

// "unknown", "audio", "camera", "tracker": stable, for the command line's JSON.
QString toString(DeviceKind kind);
// The kind toString() names; nothing for another word.
std::optional<DeviceKind> deviceKindFromString(const QString& text);

// One piece of evidence. `code` is stable and names the catalogue text that words it in the
// user's language ("evidence.ble." + code; a kind is "evidence.ble.kind." + toString(kind));
// `text` is its English wording, stable too, for the command line, and the words to show
// when the catalogue has no entry for a code added to the table later.
struct DeviceReason {
    QString code;
    QString text;
    friend bool operator==(const DeviceReason&, const DeviceReason&) = default;
};

struct DeviceVerdict {
    DeviceKind kind = DeviceKind::unknown;
    std::vector<DeviceReason> reasons; // in the order of the table's rules, no code twice

    // The kind and the reasons as one line of JSON, for keeping with a stored scan:
    // {"kind":"tracker","reasons":[{"code":"findMyOfflineFinding","text":"Sends Find My ..."}]}.
    QString storedText() const;
    // A verdict read back from storedText(); nothing for text that is not one (a reason
    // without a code is left out).
    static std::optional<DeviceVerdict> fromStoredText(const QString& text);

    friend bool operator==(const DeviceVerdict&, const DeviceVerdict&) = default;
};

} // namespace lumivex
