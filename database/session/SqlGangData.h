#pragma once

#include "core/gangs/IGangData.h"

namespace Kestrune::Database {
class SqLiteRow;
}

namespace KestruneDatabase {

// One row of table Gang; it never changes once stored.
class SqlGangData : public KestruneCore::IGangData
{
public:
    SqlGangData(quint64 id, KestruneCore::GangType gangType, const QString& color);
    explicit SqlGangData(const Kestrune::Database::SqLiteRow& row);

    quint64 id() const override;
    QString color() const override;
    KestruneCore::GangType gangType() const override;

private:
    const quint64 m_id;
    const KestruneCore::GangType m_gangType;
    const QString m_color;
};

} // namespace KestruneDatabase
