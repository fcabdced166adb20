#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumivex::WatchWords {

// How a tracker of a family ("findMy", "findMyDevice", "samsung", "other") is called, with
// the name it advertises when it has one.
QString tracker(const QString& family, const std::optional<QString>& advertisedName);

// A place: a position with its accuracy, else a network's subnet ("192.168.1.0/24"), else
// the words for an unknown place.
QString position(double latitude, double longitude, double accuracy);
QString network(const QString& subnet);
QString unknownPlace();

// The local time of day, with the date when it is not today (relative to `now`).
QString when(const QDateTime& time, const QDateTime& now);

// The notification's text: what, since when, where.
QString alertBody(const QString& trackerWords, int placeCount, const QString& since, const QStringList& places);

} // namespace lumivex::WatchWords
