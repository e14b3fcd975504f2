#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kestrune {
namespace Database {

class ISqlProperty;

// The properties of one record in the order they were added. Nearly every table has a
// dozen value columns or fewer: those lists live inside the record and cost no heap block
// of their own, which at a session's hundreds of thousands of records is felt at every
// open and close. A longer list moves to the heap whole, so the list stays contiguous.
class SqlPropertyList
{
public:
    static constexpr std::size_t InlineCapacity = 12;

    SqlPropertyList() = default;
    SqlPropertyList(const SqlPropertyList&) = delete;
    SqlPropertyList& operator=(const SqlPropertyList&) = delete;

    void push_back(ISqlProperty* property)
    {
        if (m_size < InlineCapacity) {
            m_inline[m_size++] = property;
            return;
        }
        if (m_size == InlineCapacity)
            m_spilled.assign(m_inline, m_inline + InlineCapacity);
        m_spilled.push_back(property);
        ++m_size;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    ISqlProperty* const* begin() const { return m_size > InlineCapacity ? m_spilled.data() : m_inline; }
    ISqlProperty* const* end() const { return begin() + m_size; }
    ISqlProperty* front() const { return *begin(); }
    ISqlProperty* back() const { return *(end() - 1); }
    ISqlProperty* operator[](std::size_t index) const { return begin()[index]; }

private:
    ISqlProperty* m_inline[InlineCapacity] = {};
    std::size_t m_size = 0;
    std::vector<ISqlProperty*> m_spilled;
};

} // namespace Database
} // namespace Kestrune
