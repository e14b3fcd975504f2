#include "database/sqlite/SqLiteColumnPlace.h"

#include "database/sqlite/SqLiteStatement.h"

namespace Kestrune {
namespace Database {

namespace {
constexpr unsigned IndexBits = 16;
constexpr std::uint64_t IndexMask = (std::uint64_t(1) << IndexBits) - 1;
} // namespace

int SqLiteColumnPlace::find(const SqLiteStatement& statement, const std::string& name) const
{
    const std::uint64_t place = m_place.load(std::memory_order_relaxed);
    const std::uint64_t serial = statement.serial();
    if (place != 0 && (place >> IndexBits) == serial)
        return int(place & IndexMask) - 1;
    const int index = statement.columnIndex(name);
    // SQLite allows far fewer columns than the bits hold; a serial too large to keep is not kept.
    if (index >= 0 && std::uint64_t(index) + 1 <= IndexMask && serial < (std::uint64_t(1) << (64 - IndexBits)))
        m_place.store((serial << IndexBits) | (std::uint64_t(index) + 1), std::memory_order_relaxed);
    return index;
}

} // namespace Database
} // namespace Kestrune
