#pragma once

#include "database/snapshot/IDataObjectFactory.h"
#include "database/snapshot/SnapshotRecordAllocator.h"

#include <memory>
#include <tuple>

namespace Kestrune {
namespace Database {

// Reads the constructor arguments in the order of the record constructor's parameters
// and builds the record, which then holds its defaults and a null notifier.
template <typename SqlData, typename... Arguments>
class DataObjectFactory : public IDataObjectFactory<SqlData>
{
public:
    explicit DataObjectFactory(Arguments... arguments)
        : m_arguments(std::move(arguments)...)
    {
    }

    std::shared_ptr<SqlData> create(const SqLiteRow& row, const std::shared_ptr<SnapshotRecordPool>& pool) const override
    {
        return std::apply(
            [&row, &pool](const Arguments&... arguments) {
                // A braced list reads the columns in order.
                std::tuple<typename Arguments::ValueType...> values{arguments.read(row)...};
                return std::apply(
                    [&pool](auto&&... value) {
                        if (pool)
                            return std::allocate_shared<SqlData>(SnapshotRecordAllocator<SqlData>(pool), value...);
                        return std::make_shared<SqlData>(value...);
                    },
                    values);
            },
            m_arguments);
    }

private:
    std::tuple<Arguments...> m_arguments;
};

} // namespace Database
} // namespace Kestrune
