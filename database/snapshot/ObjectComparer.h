/*
 * Hashes and compares the records and live entities of one table through a fixed set of column
 * bindings. Both hash overloads run the same fold in the same order, so a record and an entity
 * whose bindings yield the same values get the same hash. A match between them then needs
 * agreement from the bindings, while two records are told apart by id.
 */
#pragma once

#include "database/snapshot/IObjectComparer.h"

#include <cstdint>
#include <memory>
#include <tuple>

namespace Kestrune {
namespace Database {

// The table's function and key bindings in column order (never the id). Function
// bindings fold a zero into the hash and take no part in a match.
template <typename SqlData, typename Entity, typename... Bindings>
class ObjectComparer : public IObjectComparer<SqlData, Entity>
{
public:
    static constexpr std::uint64_t HashSeedConstant = 0x9E3779B9ull;

    explicit ObjectComparer(Bindings... bindings)
        : m_bindings(std::move(bindings)...)
    {
    }

    std::size_t hash(const std::shared_ptr<SqlData>& record) const override { return hashOf(*record); }

    std::size_t hash(Entity* entity) const override { return hashOf(*entity); }

    bool equal(const std::shared_ptr<SqlData>& first, const std::shared_ptr<SqlData>& second) const override
    {
        // Neither pointer is checked here, so both must be non-null.
        return first->id() == second->id();
    }

    bool equal(const std::shared_ptr<SqlData>& record, Entity* entity) const override
    {
        // A null on either side never matches, not even null against null.
        if (!record || !entity)
            return false;
        return std::apply([&](const Bindings&... bindings) { return (bindings.matches(*record, *entity) && ...); },
                          m_bindings);
    }

    bool sameKeys(const std::shared_ptr<SqlData>& first, const std::shared_ptr<SqlData>& second) const override
    {
        if (!first || !second)
            return false;
        return std::apply([&](const Bindings&... bindings) { return (bindings.sameKey(*first, *second) && ...); },
                          m_bindings);
    }

private:
    template <typename Object>
    std::size_t hashOf(const Object& object) const
    {
        // The fold depends on binding order. The first binding meets a zero seed, so a value of 5
        // gives 0x9E3779B9 + 5 = 0x9E3779BE, which the next binding then mixes into.
        std::uint64_t seed = 0;
        std::apply(
            [&](const Bindings&... bindings) {
                ((seed ^= bindings.hashValue(object) + HashSeedConstant + (seed << 6) + (seed >> 2)), ...);
            },
            m_bindings);
        return static_cast<std::size_t>(seed);
    }

    std::tuple<Bindings...> m_bindings;
};

} // namespace Database
} // namespace Kestrune
