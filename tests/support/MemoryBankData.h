#pragma once

#include "database/session/IBankData.h"

// A stored bank kept in memory; counts the writes a setter makes, the way the real record
// queues an UPDATE for each.
class MemoryBankData : public KestruneDatabase::IBankData
{
public:
    MemoryBankData(quint16 number, quint16 index, QString name = QString(), bool master = false)
        : number(number)
        , index(index)
        , storedName(std::move(name))
        , master(master)
    {
    }

    quint16 bankNumber() const override { return number; }
    quint16 bankIndex() const override { return index; }
    void setBankIndex(quint16 value) override
    {
        index = value;
        ++writes;
    }
    QString name() const override { return storedName; }
    void setName(const QString& value) override
    {
        storedName = value;
        ++writes;
    }
    bool masterBank() const override { return master; }
    void setMasterBank(bool value) override
    {
        master = value;
        ++writes;
    }

    quint16 number;
    quint16 index;
    QString storedName;
    bool master;
    int writes = 0;
};
