#pragma once

#include "engine/mirror/ModuleRoute.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <memory>

namespace EMS {
class EffectsModule;
class IMeterList;
} // namespace EMS

namespace Kestrune {
namespace Engine {

class IEngineMessageSender;

// One of the eight effect slots: owns the module of the effect loaded into it, replaces it
// when the console changes the slot's type, and routes the effect between the slot's four
// engine channels (s, s+1 in; s+2, s+3 out) and the effects processor.
class EffectSlot
{
public:
    static constexpr int MaximumEffectType = 103;
    // Effect types from here on run on the reverb channels of the effects processor.
    static constexpr int FirstReverbChannelType = 65;
    static constexpr quint16 ReverbChannelOffset = 64;

    EffectSlot(quint16 slotNumber, quint16 engineChannel, std::shared_ptr<IEngineMessageSender> sender,
               EMS::IMeterList* meterList);
    ~EffectSlot();

    EffectSlot(const EffectSlot&) = delete;
    EffectSlot& operator=(const EffectSlot&) = delete;

    // Clears the sources of the slot's four engine channels.
    void initialize() const;
    void handle(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);

    void switchToEffectsModule(EMS::ConsoleMessage::FxType type);
    std::unique_ptr<EMS::EffectsModule> createEffect(EMS::ConsoleMessage::FxType type) const;
    void routeEffect() const;
    void unrouteEffect() const;
    void sendRouteMessage(EMS::EngineMessage::EngineHeader target, EMS::EngineMessage::EngineHeader source) const;

    const ModuleRoute& receiverRoute() const { return m_receiverRoute; }
    const ModuleRoute& senderRoute() const { return m_senderRoute; }
    quint16 leftEffectChannelNumber() const;
    quint16 rightEffectChannelNumber() const { return quint16(leftEffectChannelNumber() + 1); }
    quint16 slotNumber() const { return m_slotNumber; }
    EMS::EffectsModule* effect() const { return m_effect.get(); }

private:
    quint16 effectChannelFor(EMS::ConsoleMessage::FxType type) const;

    quint16 m_slotNumber;
    std::shared_ptr<IEngineMessageSender> m_sender;
    EMS::IMeterList* m_meterList;
    std::unique_ptr<EMS::EffectsModule> m_effect;
    ModuleRoute m_receiverRoute;
    ModuleRoute m_senderRoute;
};

} // namespace Engine
} // namespace Kestrune
