#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Kestrune {
namespace Database {

class SqLiteStatement;

// Where one named column was found in the rows of the statement that last read it. A load
// reads the same columns from every row of one statement, so every row after the first
// finds the column here instead of by its name. Kept beside the column's name by whatever
// reads it; a copy starts empty. Rows of other statements, from any thread, only make the
// next row look the name up again.
class SqLiteColumnPlace
{
public:
    SqLiteColumnPlace() noexcept = default;
    SqLiteColumnPlace(const SqLiteColumnPlace&) noexcept {}
    SqLiteColumnPlace& operator=(const SqLiteColumnPlace&) noexcept
    {
        m_place.store(0, std::memory_order_relaxed);
        return *this;
    }

    // The index of the column of that exact name in the statement's rows, -1 when there is none.
    int find(const SqLiteStatement& statement, const std::string& name) const;

private:
    // The statement's serial number above the index + 1; 0 for none.
    mutable std::atomic<std::uint64_t> m_place{0};
};

} // namespace Database
} // namespace Kestrune
