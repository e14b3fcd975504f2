#pragma once

#include "engine/manager/IEngineManager.h"
#include "engine/protocol/EngineMessage.h"

namespace EMS {

class SoloChannel;

// The engine manager as the objects of its graph see it: the parent of the channel
// mirrors, the finder of the solo buses and a way to send an engine message.
class EngineManagerBase : public IEngineManager
{
    Q_OBJECT

public:
    using IEngineManager::IEngineManager;

    // The solo bus with that solo number, or null.
    virtual SoloChannel* soloChannel(unsigned long index) const;

public slots:
    virtual void sendEngineMessage(const EMS::EngineMessage& message) = 0;
};

} // namespace EMS
