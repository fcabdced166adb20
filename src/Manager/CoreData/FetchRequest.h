#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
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

    // Where a page of a keyset read starts: after the object with this sort value and key.
    struct Key {
        QVariant value;
        std::int64_t pk = 0;
    };

    QString entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    // Keyset pages, for a request sorted by one attribute, newest (largest) first: the objects
    // after `after` in the request's order, none whose sort value is below `notBefore`, at
    // most `limit` (0: all). Each page costs its own rows on the attribute's index, however
    // deep into the history it starts.
    std::optional<Key> after;
    QVariant notBefore;
    int limit = 0;

    explicit FetchRequest(QString entity) : entityName(std::move(entity)) {}
};

} // namespace lumivex
