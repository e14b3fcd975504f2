#pragma once

#include "database/session/IUiChannelData.h"

// A stored strip placement kept in memory, unplaced at first; counts the writes a setter
// makes, the way the real record queues an UPDATE for each.
class MemoryUiChannelData : public KestruneDatabase::IUiChannelData
{
public:
    MemoryUiChannelData(quint16 number, KestruneCore::ChannelType type)
        : number(number)
        , type(type)
    {
    }

    quint16 channelNumber() const override { return number; }
    KestruneCore::ChannelType channelType() const override { return type; }
    int indexInBank() const override { return index; }
    void setIndexInBank(int value) override
    {
        index = value;
        ++writes;
    }
    int pinnedIndex() const override { return pinned; }
    void setPinnedIndex(int value) override
    {
        pinned = value;
        ++writes;
    }
    int assignedBankNumber() const override { return bank; }
    void setAssignedBankNumber(int value) override
    {
        bank = value;
        ++writes;
    }

    quint16 number;
    KestruneCore::ChannelType type;
    int index = -1;
    int pinned = -1;
    int bank = -1;
    int writes = 0;
};
