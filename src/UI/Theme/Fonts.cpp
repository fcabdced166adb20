#include "Fonts.h"

#include "Platform/Resources/ResourceBundle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace lumivex {

namespace {

struct Face {
    const char* name;
    QFont::Weight weight;
};

const Face faces[] = {
    {Fonts::regularFace, QFont::Normal},
    {Fonts::mediumFace, QFont::Medium},
    {Fonts::semiboldFace, QFont::DemiBold},
};

const QString standInFamily = QStringLiteral("Inter");

const Face* faceNamed(const QString& name) {
    for (const Face& face : faces)
        if (name == QLatin1String(face.name)) return &face;
    return nullptr;
}

bool standInInstalled() {
    static const bool installed = [] {
        ResourceBundle::registerFonts();
        return QFontDatabase::families().contains(standInFamily, Qt::CaseInsensitive);
    }();
    return installed;
}

QFont withSize(QFont font, qreal points) {
    // Points here are device-independent pixels, the unit every layout value uses.
    if (points > 0) font.setPixelSize(qMax(1, qRound(points)));
    return font;
}

} // namespace

bool Fonts::isAvailable(const QString& faceName) {
    return faceNamed(faceName) && standInInstalled();
}

QFont Fonts::font(const QString& faceName, qreal points) {
    const Face* face = faceNamed(faceName);
    if (!face || !standInInstalled()) return withSize(QApplication::font(), points);
    QFont font(standInFamily);
    font.setWeight(face->weight);
    font.setStyleName(QString());
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QFont::PreferNoHinting);
    return withSize(font, points);
}

QFont Fonts::regular(qreal points) {
    return font(QLatin1String(regularFace), points);
}
QFont Fonts::medium(qreal points) {
    return font(QLatin1String(mediumFace), points);
}
QFont Fonts::semibold(qreal points) {
    return font(QLatin1String(semiboldFace), points);
}

const QFont& Fonts::navigationTitle() {
    static const QFont f = semibold(22);
    return f;
}
const QFont& Fonts::sectionHeader() {
    static const QFont f = semibold(20);
    return f;
}
const QFont& Fonts::buttonTitle() {
    static const QFont f = semibold(17);
    return f;
}
const QFont& Fonts::progressNumber() {
    static const QFont f = semibold(28);
    return f;
}
const QFont& Fonts::deviceName() {
    static const QFont f = medium(17);
    return f;
}
const QFont& Fonts::deviceDistance() {
    static const QFont f = medium(14);
    return f;
}
const QFont& Fonts::labelTitle() {
    static const QFont f = regular(18);
    return f;
}
const QFont& Fonts::historyRow() {
    static const QFont f = regular(17);
    return f;
}
const QFont& Fonts::mapText() {
    static const QFont f = regular(14);
    return f;
}
const QFont& Fonts::labelValue() {
    static const QFont f = regular(13);
    return f;
}

} // namespace lumivex
