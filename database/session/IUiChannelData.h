#pragma once

#include "core/console/ChannelType.h"

#include <QtGlobal>

namespace KestruneDatabase {

// The stored bank placement of one strip (a row of "UiChannels"); -1 means unplaced. A
// setter that changes a value has the row written.
class IUiChannelData
{
public:
    virtual ~IUiChannelData() = default;

    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual int indexInBank() const = 0;
    virtual void setIndexInBank(int index) = 0;
    virtual int pinnedIndex() const = 0;
    virtual void setPinnedIndex(int index) = 0;
    virtual int assignedBankNumber() const = 0;
    virtual void setAssignedBankNumber(int number) = 0;
};

} // namespace KestruneDatabase
