#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceInsertType.h"
#include <QString>
#include <QtGlobal>

namespace Kestrune {

// Changes of a channel's inserts.
// The host asks isListening right before every callback and skips it on false. The order
// of the operations is the contract with separately built plug-ins.
class IChannelInsertChangeListener
{
public:
    virtual ~IChannelInsertChangeListener() = default;

    virtual bool isListening() const = 0;
    virtual void insertEnabledChanged(InterfaceChannelType channelType, quint16 channelNumber, InterfaceInsertType insertType, bool enabled) = 0;
};

} // namespace Kestrune
