#pragma once

#include "database/snapshot/IObjectComparer.h"

#include <cstddef>
#include <memory>

namespace Kestrune {
namespace Database {

// Element of a repository's per-snapshot record set: a record, or a live object when the
// set is searched for the object's record. The hash is taken once, from the table's
// comparer, which the table mapping owns.
template <typename SqlData, typename Entity>
struct DataItemWrapper
{
    struct Hash
    {
        std::size_t operator()(const DataItemWrapper& wrapper) const { return wrapper.hash; }
    };

    DataItemWrapper(std::shared_ptr<SqlData> record, const IObjectComparer<SqlData, Entity>* objectComparer)
        : item(std::move(record))
        , hash(objectComparer->hash(item))
        , comparer(objectComparer)
    {
    }

    DataItemWrapper(Entity* liveObject, const IObjectComparer<SqlData, Entity>* objectComparer)
        : entity(liveObject)
        , hash(objectComparer->hash(liveObject))
        , comparer(objectComparer)
    {
    }

    // Two records match by id, a record and a live object by their keys, two live
    // objects never.
    bool operator==(const DataItemWrapper& other) const
    {
        if (item && other.item)
            return comparer->equal(item, other.item);
        if (item)
            return comparer->equal(item, other.entity);
        if (other.item)
            return comparer->equal(other.item, entity);
        return false;
    }

    std::shared_ptr<SqlData> item;
    Entity* entity = nullptr;
    std::size_t hash;
    const IObjectComparer<SqlData, Entity>* comparer;
};

} // namespace Database
} // namespace Kestrune
