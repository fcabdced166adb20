#pragma once

#include "CameraEvidenceReason.h"
#include "CameraVerdict.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace lumivex {

// What the camera evidence looks for and how it weighs what it finds: read from one data file
// (resources/lan/camera-rules.json), so a new sign or maker is a line there, not code.
//
// Each rule matches facts of one kind, optionally only some values of it; every match gives a
// reason, and a rule that matched adds its weight once. The sum decides the score against the
// two thresholds. What is probed (ports, the ports that are asked for RTSP, mDNS services) is
// in the same file, within limits that keep the probes to a few packets per host.
class CameraRules {
  public:
    enum class Match {
        equals,   // the whole value, ignoring case
        contains, // anywhere in the value, ignoring case
        words,    // whole words of the value, ignoring case ("Ring LLC", not "Engineering LLC")
    };
    struct Rule {
        CameraFactKind fact = CameraFactKind::maker;
        Match match = Match::equals;
        std::vector<QString> values; // empty: any fact of the kind
        int weight = 0;
        QString reason;  // its code
        QString english; // its words, %1 for the fact's value
    };

    // Ports probed per host at most, and mDNS services asked at most.
    static constexpr std::size_t mostPorts = 12;
    static constexpr std::size_t mostServices = 8;

    static Result<CameraRules> parse(const QByteArray& json);
    static Result<CameraRules> load(const QString& path);
    // The file the app ships: lan/camera-rules.json among the resources.
    static QString bundledPath();

    CameraVerdict judge(const CameraEvidence& evidence) const;

    const std::vector<std::uint16_t>& ports() const { return ports_; }
    const std::vector<std::uint16_t>& rtspPorts() const { return rtspPorts_; }
    const std::vector<QString>& mdnsServices() const { return mdnsServices_; } // "_rtsp._tcp"
    const std::vector<Rule>& rules() const { return rules_; }
    int likelyFrom() const { return likelyFrom_; }
    int possibleFrom() const { return possibleFrom_; }

  private:
    static bool matches(const Rule& rule, const CameraFact& fact);

    std::vector<std::uint16_t> ports_;
    std::vector<std::uint16_t> rtspPorts_;
    std::vector<QString> mdnsServices_;
    std::vector<Rule> rules_;
    int likelyFrom_ = 0;
    int possibleFrom_ = 0;
};

} // namespace lumivex
