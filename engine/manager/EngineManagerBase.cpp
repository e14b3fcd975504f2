/*
 * Supplies the default solo bus lookup, which finds none.
 */
#include "engine/manager/EngineManagerBase.h"

namespace EMS {

SoloChannel* EngineManagerBase::soloChannel(unsigned long) const
{
    return nullptr;
}

} // namespace EMS
