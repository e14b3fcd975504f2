#pragma once

#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceInsertType.h"

#include <QtGlobal>

namespace Kestrune {

// The pre- and post-processing inserts of an audio channel; another insert type selects
// nothing. The order of the operations is the contract with separately built plug-ins.
class IChannelInsertController
{
public:
    virtual ~IChannelInsertController() = default;

    virtual void setInsertEnabled(InterfaceChannelType type, quint16 number, InterfaceInsertType insertType,
                                  bool enabled) = 0;
    virtual bool getInsertEnabled(InterfaceChannelType type, quint16 number, InterfaceInsertType insertType) const = 0;
};

} // namespace Kestrune
