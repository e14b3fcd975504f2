#pragma once

#include "database/snapshot/IDataObjectDataMapper.h"

#include <memory>
#include <tuple>

namespace Kestrune {
namespace Database {

// Runs the property and value mappings of a table in column order. A missing column
// throws out of the row read and leaves the record to be dropped by the caller.
template <typename SqlData, typename... Mappings>
class DataObjectDataMapper : public IDataObjectDataMapper<SqlData>
{
public:
    explicit DataObjectDataMapper(Mappings... mappings)
        : m_mappings(std::move(mappings)...)
    {
    }

    void map(const SqLiteRow& row, const std::shared_ptr<SqlData>& record) const override
    {
        std::apply([&row, &record](const Mappings&... mappings) { (mappings.map(row, *record), ...); }, m_mappings);
    }

private:
    std::tuple<Mappings...> m_mappings;
};

} // namespace Database
} // namespace Kestrune
