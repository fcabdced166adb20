#include "Guide.h"

#include "UI/Localization/L10n.h"

namespace lumivex {

namespace {
struct Texts {
    const char* picture;
    QString (*title)();
    QString (*description)();
};

Texts textsFor(Guide guide) {
    switch (guide) {
    case Guide::tv:
        return {"Guide/tv", L10n::guideTv, L10n::guideTvDescription};
    case Guide::light:
        return {"Guide/light", L10n::guideLight, L10n::guideLightDescription};
    case Guide::air:
        return {"Guide/airConditioner", L10n::guideAirConditioners, L10n::guideAirConditionersDescription};
    case Guide::plants:
        return {"Guide/plants", L10n::guidePlants, L10n::guidePlantsDescription};
    case Guide::curtains:
        return {"Guide/curtains", L10n::guideCurtains, L10n::guideCurtainsDescription};
    case Guide::bathroom:
        return {"Guide/bath", L10n::guideBathroom, L10n::guideBathroomDescription};
    case Guide::types:
        return {"Guide/typesOfHiddenCameras", L10n::guideTypesOfHiddenCameras,
                L10n::guideTypesOfHiddenCamerasDescription};
    case Guide::objectToLook:
        return {"Guide/objectsToLookInto", L10n::guideObjectsToLook, L10n::guideObjectsToLookDescription};
    case Guide::routers:
        return {"Guide/routers", L10n::guideRouter, L10n::guideRouterDescription};
    case Guide::smoke:
        return {"Guide/smokeSensor", L10n::guideSmoke, L10n::guideSmokeDescription};
    case Guide::clocks:
        return {"Guide/clock", L10n::guideClock, L10n::guideClockDescription};
    case Guide::mirror:
        return {"Guide/mirror", L10n::guideMirror, L10n::guideMirrorDescription};
    case Guide::socket:
        return {"Guide/socket", L10n::guideSocket, L10n::guideSocketDescription};
    case Guide::toys:
        return {"Guide/toys", L10n::guideToys, L10n::guideToysDescription};
    }
    return {"", L10n::guideTv, L10n::guideTvDescription};
}
} // namespace

GuideProps props(Guide guide) {
    const Texts texts = textsFor(guide);
    return {QString::fromLatin1(texts.picture), texts.title(), texts.description(), QStringLiteral("Guide/arrow "),
            QString::number(int(guide) + 1)};
}

} // namespace lumivex
