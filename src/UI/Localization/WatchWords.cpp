#include "WatchWords.h"

#include "L10n.h"

#include <QLocale>

namespace lumivex::WatchWords {

QString tracker(const QString& family, const std::optional<QString>& advertisedName) {
    QString words;
    if (family == QLatin1String("findMy"))
        words = L10n::watchFamilyFindMy();
    else if (family == QLatin1String("findMyDevice"))
        words = L10n::watchFamilyFindMyDevice();
    else if (family == QLatin1String("samsung"))
        words = L10n::watchFamilySamsung();
    else
        words = L10n::watchFamilyOther();
    if (advertisedName && !advertisedName->trimmed().isEmpty())
        words += QStringLiteral(" \u201c%1\u201d").arg(advertisedName->trimmed());
    return words;
}

QString position(double latitude, double longitude, double accuracy) {
    const QLocale locale(Catalogue::language());
    // A position given without its accuracy (a fixed one) says nothing it does not know.
    if (!(accuracy > 0))
        return locale.toString(latitude, 'f', 5) + QStringLiteral(", ") + locale.toString(longitude, 'f', 5);
    return L10n::watchPlacePosition().arg(locale.toString(latitude, 'f', 5), locale.toString(longitude, 'f', 5),
                                          QString::number(qRound(accuracy)));
}

QString network(const QString& subnet) {
    return L10n::watchPlaceNetwork().arg(subnet);
}

QString unknownPlace() {
    return L10n::watchPlaceUnknown();
}

QString when(const QDateTime& time, const QDateTime& now) {
    const QLocale locale(Catalogue::language());
    const QDateTime local = time.toLocalTime();
    if (local.date() == now.toLocalTime().date()) return locale.toString(local.time(), QLocale::ShortFormat);
    return locale.toString(local, QLocale::ShortFormat);
}

QString alertBody(const QString& trackerWords, int placeCount, const QString& since, const QStringList& places) {
    // All at once: a name a tag advertises may itself hold "%2".
    return L10n::watchAlertBody(placeCount).arg(trackerWords, since, places.join(QStringLiteral("; ")));
}

} // namespace lumivex::WatchWords
