#pragma once

#include "database/snapshot/IQueryBinder.h"

#include <memory>
#include <tuple>

namespace Kestrune {
namespace Database {

// Binds the id first, then every other binding in column order, into a parameter set
// made with room for exactly parameterCount values.
template <typename SqlData, typename IdBinding, typename... Bindings>
class QueryBinder : public IQueryBinder<SqlData>
{
public:
    QueryBinder(unsigned long long parameterCount, IdBinding idBinding, Bindings... bindings)
        : parameterCount(parameterCount)
        , m_idBinding(std::move(idBinding))
        , m_bindings(std::move(bindings)...)
    {
    }

    SqlQueryParameters bind(const std::shared_ptr<SqlData>& record) const override
    {
        SqlQueryParameters parameters(m_idBinding.value(*record), static_cast<size_t>(parameterCount));
        m_idBinding.bind(*record, parameters);
        std::apply([&](const Bindings&... bindings) { (bindings.bind(*record, parameters), ...); }, m_bindings);
        return parameters;
    }

    const unsigned long long parameterCount;

private:
    IdBinding m_idBinding;
    std::tuple<Bindings...> m_bindings;
};

} // namespace Database
} // namespace Kestrune
