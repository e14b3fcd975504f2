#pragma once

#include <QObject>
#include <QtGlobal>

namespace Kestrune {
namespace Engine {

// Subscribes and unsubscribes engine meters on behalf of a meter filter. Safe to call
// from any thread. Not the console's registry of meters (Kestrune::Core::IMeterStore).
class IMeterStore
{
public:
    virtual ~IMeterStore() = default;

    // The engine id is the engine header of the metered point.
    virtual void addMeter(quint32 meterId, quint64 engineId) = 0;
    virtual void removeMeter(quint32 meterId) = 0;
};

} // namespace Engine
} // namespace Kestrune

Q_DECLARE_INTERFACE(Kestrune::Engine::IMeterStore, "IMeterStore")
