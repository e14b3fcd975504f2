#pragma once

#include "core/console/ChannelType.h"

#include <QtGlobal>

#include <memory>

namespace KestruneDatabase {

class IUiChannelData;
class IUiChannelDataProvider;

// The stored bank placements of the strips.
class IUiChannelRepository
{
public:
    virtual ~IUiChannelRepository() = default;

    // Whether the session file holds any placement.
    virtual bool hasSavedData() = 0;
    // The first placement of that strip, or empty.
    virtual std::weak_ptr<IUiChannelData> loadChannelData(quint16 channelNumber, KestruneCore::ChannelType type) = 0;
    // A new placement, unplaced, then filled by the provider when one is given, then stored.
    // Empty when no id can be had.
    virtual std::weak_ptr<IUiChannelData> createChannelData(quint16 channelNumber, KestruneCore::ChannelType type,
                                                            IUiChannelDataProvider* provider) = 0;
};

} // namespace KestruneDatabase
