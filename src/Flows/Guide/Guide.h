#pragma once

#include <QString>

#include <array>

namespace lumivex {

// The fourteen guide topics, in list order.
enum class Guide {
    tv,
    light,
    air,
    plants,
    curtains,
    bathroom,
    types,
    objectToLook,
    routers,
    smoke,
    clocks,
    mirror,
    socket,
    toys,
};

inline constexpr std::array<Guide, 14> allGuides{
    Guide::tv,           Guide::light,   Guide::air,   Guide::plants, Guide::curtains, Guide::bathroom, Guide::types,
    Guide::objectToLook, Guide::routers, Guide::smoke, Guide::clocks, Guide::mirror,   Guide::socket,   Guide::toys};

// What a guide row shows and which document its page opens.
struct GuideProps {
    QString picture;
    QString title;
    QString description;
    QString arrowPicture;
    QString document; // "1" to "14": the topic's place in the list
    friend bool operator==(const GuideProps&, const GuideProps&) = default;
};

GuideProps props(Guide guide);

} // namespace lumivex
