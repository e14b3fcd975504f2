#pragma once

#include "core/gangs/IGangData.h"
#include "core/gangs/IGangRepository.h"

#include <QList>

#include <memory>
#include <vector>

// One gang record held in memory.
class FakeGangData : public KestruneCore::IGangData
{
public:
    FakeGangData(quint64 id, KestruneCore::GangType type, QString color)
        : m_id(id)
        , m_type(type)
        , m_color(std::move(color))
    {
    }

    quint64 id() const override { return m_id; }
    QString color() const override { return m_color; }
    KestruneCore::GangType gangType() const override { return m_type; }

private:
    quint64 m_id;
    KestruneCore::GangType m_type;
    QString m_color;
};

// Gang records kept in memory. Ids are never handed out twice, also after a delete; the ids
// of deleted records are kept in order, and creating can be made to fail.
class FakeGangRepository : public KestruneCore::IGangRepository
{
public:
    std::shared_ptr<FakeGangData> addRecord(quint64 id, KestruneCore::GangType type, const QString& color)
    {
        auto record = std::make_shared<FakeGangData>(id, type, color);
        records.push_back(record);
        if (id >= nextId)
            nextId = id + 1;
        return record;
    }

    std::vector<std::weak_ptr<KestruneCore::IGangData>> loadAllGangs() override
    {
        ++loads;
        return {records.begin(), records.end()};
    }

    std::weak_ptr<KestruneCore::IGangData> createGang(KestruneCore::GangType type, const QString& color) override
    {
        if (failCreate)
            return {};
        return addRecord(nextId, type, color);
    }

    void deleteGang(quint64 id) override
    {
        deleted << id;
        for (auto it = records.begin(); it != records.end(); ++it) {
            if ((*it)->id() == id) {
                records.erase(it);
                return;
            }
        }
    }

    std::vector<std::shared_ptr<FakeGangData>> records;
    QList<quint64> deleted;
    quint64 nextId = 1;
    int loads = 0;
    bool failCreate = false;
};
