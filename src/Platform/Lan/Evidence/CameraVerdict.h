#pragma once

#include "CameraEvidence.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumivex {

// How much a host looks like a camera.
enum class CameraScore { noSign, possible, likely };

// One sign that counted, in words. The English wording comes from the rules file; a screen
// looks its own language up by code in the catalogue ("evidence.reason." + code) and puts the
// argument in for %1.
struct CameraReason {
    QString code;     // "rtspAnswer"
    QString argument; // what %1 stands for ("554"); may be empty
    QString english;  // "answers RTSP on %1"

    // The English wording with its argument: "answers RTSP on 554".
    QString text() const;

    friend bool operator==(const CameraReason&, const CameraReason&) = default;
};

struct CameraVerdict {
    CameraScore score = CameraScore::noSign;
    int points = 0;                    // the weights of the rules that matched, added up
    std::vector<CameraReason> reasons; // strongest first; none when the score is noSign
    CameraEvidence evidence;           // what the verdict was reached on

    // Stable English words for a score: "likely camera", "possible camera", "no sign".
    static QString scoreText(CameraScore score);
    // The catalogue knows a score by "evidence.score." + this code: "likely", "possible", "none".
    static QString scoreCode(CameraScore score);
    // The reasons' English texts, in order.
    QStringList reasonTexts() const;

    // The score and the reasons as one line of JSON, for keeping with a stored scan:
    // {"score":"likely","reasons":[{"code":"rtspAnswer","argument":"554","english":"answers RTSP on %1"}]}.
    // The evidence is not kept.
    QString storedText() const;
    // A verdict read back from storedText(); nothing for text that is not one (a reason
    // without a code is left out).
    static std::optional<CameraVerdict> fromStoredText(const QString& text);
};

} // namespace lumivex
