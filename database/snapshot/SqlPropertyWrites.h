#pragma once

#include <algorithm>
#include <vector>

namespace Kestrune {
namespace Database {

// While one lives, every stored value set on its thread is noted, whether the set changed the
// value or not: a record setter run on a record of no snapshot then tells which columns it
// writes, so that the same write can be made to many snapshots' rows with one statement.
class SqlPropertyWrites
{
public:
    SqlPropertyWrites();
    ~SqlPropertyWrites();

    SqlPropertyWrites(const SqlPropertyWrites&) = delete;
    SqlPropertyWrites& operator=(const SqlPropertyWrites&) = delete;

    // Called by every set of a stored value.
    static void note(const void* property)
    {
        if (SqlPropertyWrites* current = active())
            current->m_written.push_back(property);
    }

    bool contains(const void* property) const
    {
        return std::find(m_written.begin(), m_written.end(), property) != m_written.end();
    }
    bool empty() const { return m_written.empty(); }

private:
    static SqlPropertyWrites* active();

    std::vector<const void*> m_written;
    SqlPropertyWrites* m_previous;
};

} // namespace Database
} // namespace Kestrune
