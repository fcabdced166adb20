#pragma once

#include <QString>

#include <vector>

namespace lumivex {

// One entity of the object model: its name (also its table), the class that reads it and
// its attributes (also its columns), in declaration order.
struct EntityDescription {
    enum class AttributeType { string, date, uuid, boolean, doubleValue };

    struct Attribute {
        QString name;
        AttributeType type;
        bool optional;
    };

    QString name;
    QString className;
    std::vector<Attribute> attributes;

    // -1 when the entity has no such attribute.
    int indexOf(const QString& attribute) const {
        for (std::size_t i = 0; i < attributes.size(); ++i)
            if (attributes[i].name == attribute) return int(i);
        return -1;
    }
};

} // namespace lumivex
