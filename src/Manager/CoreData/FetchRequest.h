#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace lumivex {

// Which objects of one entity to fetch and in which order. The only predicate the app
// needs is equality of one attribute with a value ("id == %@"); the value is always bound
// as a parameter.
struct FetchRequest {
    struct Predicate {
        QString attribute;
        QVariant value; // an invalid value matches absent values
    };
    struct SortDescriptor {
        QString key;
        bool ascending = true;
    };

    QString entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;

    explicit FetchRequest(QString entity) : entityName(std::move(entity)) {}
};

} // namespace lumivex
