/*
 * Fills a gang record either from given values or from a row's id, gangType and color columns; the
 * fields are const, so both constructors set them in the initialiser list and the getters take no
 * lock.
 */
#include "database/session/SqlGangData.h"

#include "database/sqlite/SqLiteRow.h"

namespace KestruneDatabase {

SqlGangData::SqlGangData(quint64 id, KestruneCore::GangType gangType, const QString& color)
    : m_id(id)
    , m_gangType(gangType)
    , m_color(color)
{
}

SqlGangData::SqlGangData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_gangType(row.value<KestruneCore::GangType>("gangType"))
    , m_color(row.value<QString>("color"))
{
}

quint64 SqlGangData::id() const
{
    return m_id;
}

QString SqlGangData::color() const
{
    return m_color;
}

KestruneCore::GangType SqlGangData::gangType() const
{
    return m_gangType;
}

} // namespace KestruneDatabase
