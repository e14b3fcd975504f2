#pragma once

#include <cstddef>
#include <memory>

namespace Kestrune {
namespace Database {

// Hashes and matches records and live objects by a table's key columns. A record and the
// live object it belongs to hash alike.
template <typename SqlData, typename Entity>
class IObjectComparer
{
public:
    virtual ~IObjectComparer() = default;

    virtual std::size_t hash(const std::shared_ptr<SqlData>& record) const = 0;
    virtual std::size_t hash(Entity* entity) const = 0;
    // Two records are the same when their ids are.
    virtual bool equal(const std::shared_ptr<SqlData>& first, const std::shared_ptr<SqlData>& second) const = 0;
    // False for a null on either side.
    virtual bool equal(const std::shared_ptr<SqlData>& record, Entity* entity) const = 0;
    // Whether two records hold the same keys, that is belong to the same live object; false
    // for a null on either side.
    virtual bool sameKeys(const std::shared_ptr<SqlData>& first, const std::shared_ptr<SqlData>& second) const = 0;
};

} // namespace Database
} // namespace Kestrune
