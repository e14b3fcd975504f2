#pragma once

#include "database/session/ChannelDataProvideMode.h"

namespace KestruneDatabase {

class IUiChannelData;

// Fills a new strip placement before it is stored; implemented by the interface.
class IUiChannelDataProvider
{
public:
    virtual ~IUiChannelDataProvider() = default;

    virtual void setChannelDataMode(ChannelDataProvideMode mode) = 0;
    virtual void setValues(IUiChannelData* data) = 0;
};

} // namespace KestruneDatabase
