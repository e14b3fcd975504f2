/*
 * Keeps the innermost living recorder of each thread; nested ones restore their predecessor, so
 * they must end in reverse order of their making.
 */
#include "database/snapshot/SqlPropertyWrites.h"

namespace Kestrune {
namespace Database {

namespace {
thread_local SqlPropertyWrites* t_active = nullptr;
} // namespace

SqlPropertyWrites::SqlPropertyWrites()
    : m_previous(t_active)
{
    t_active = this;
}

SqlPropertyWrites::~SqlPropertyWrites()
{
    t_active = m_previous;
}

SqlPropertyWrites* SqlPropertyWrites::active()
{
    return t_active;
}

} // namespace Database
} // namespace Kestrune
