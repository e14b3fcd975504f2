/*
 * Routes one effect slot and manages the lifetime of the effect in it. Console messages arrive in
 * handle(), which deals with sources and type changes itself and forwards the rest to the loaded
 * module. A type change cuts the old effect's routes, empties and deletes it, then creates the new
 * module, sets its type and connects it. Routing runs per leg from the receiver channels through
 * the effect to the sender channels, and each route goes out as one message from
 * sendRouteMessage().
 */
#include "engine/mirror/EffectSlot.h"

#include "engine/mirror/ChorusModule.h"
#include "engine/mirror/EffectsModule.h"
#include "engine/mirror/EnhancerModule.h"
#include "engine/mirror/FlangerModule.h"
#include "engine/mirror/PhaserModule.h"
#include "engine/mirror/SharcDelayModule.h"
#include "engine/mirror/TenTapDelayModule.h"
#include "engine/protocol/IEngineMessageSender.h"

#include <QtDebug>

namespace Kestrune {
namespace Engine {

using EMS::ConsoleMessage;
using EMS::EngineMessage;

EffectSlot::EffectSlot(quint16 slotNumber, quint16 engineChannel, std::shared_ptr<IEngineMessageSender> sender,
                       EMS::IMeterList* meterList)
    : m_slotNumber(slotNumber)
    , m_sender(std::move(sender))
    , m_meterList(meterList)
    , m_receiverRoute(engineChannel, EngineMessage::Input, EngineMessage::InputSource)
    , m_senderRoute(quint16(engineChannel + 2), EngineMessage::Input, EMS::EmsModule::PostFadeTap)
{
}

// Destroying the slot deletes its effect; the module itself leaves the engine slot empty.
EffectSlot::~EffectSlot() = default;

quint16 EffectSlot::effectChannelFor(ConsoleMessage::FxType type) const
{
    const quint16 base = quint16(2 * m_slotNumber);
    // Each slot takes two channels, one per leg. Slot 3 uses channel 6 for types below 65 and
    // channel 70 from 65 on.
    return type >= FirstReverbChannelType ? quint16(base + ReverbChannelOffset) : base;
}

quint16 EffectSlot::leftEffectChannelNumber() const
{
    return m_effect ? m_effect->engineChannelNumber() : quint16(2 * m_slotNumber);
}

void EffectSlot::sendRouteMessage(EngineMessage::EngineHeader target, EngineMessage::EngineHeader source) const
{
    // Parameter and sequence are set here, so callers need not care which ones their headers
    // carry. routeEffect() relies on this when it uses the same header once as target and once as
    // source.
    target.setParameter(EngineMessage::InputSource);
    target.setSequence(0);
    source.setParameter(EMS::EmsModule::PostFadeTap);
    EngineMessage message(target, 0, EngineMessage::NoAckRequired, false);
    message.setValue(source);
    if (m_sender)
        m_sender->sendMessage(message);
}

void EffectSlot::initialize() const
{
    sendRouteMessage(m_receiverRoute.left(), 0);
    sendRouteMessage(m_receiverRoute.right(), 0);
    sendRouteMessage(m_senderRoute.left(), 0);
    sendRouteMessage(m_senderRoute.right(), 0);
}

void EffectSlot::handle(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
        sendRouteMessage(m_receiverRoute.left(), route);
        return;
    case ConsoleMessage::FxRightSource:
        sendRouteMessage(m_receiverRoute.right(), route);
        return;
    // Dropped on purpose before the effect is asked, so they neither reach the module nor fill the
    // log.
    case ConsoleMessage::LeftSignal:
    case ConsoleMessage::RightSignal:
    case ConsoleMessage::ClearSignal:
        return;
    case ConsoleMessage::FxEffectType:
        switchToEffectsModule(ConsoleMessage::FxType(message.intValue(0, MaximumEffectType)));
        return;
    default:
        break;
    }
    if (m_effect) {
        m_effect->receiveConsoleMessage(message, route);
        return;
    }
    qDebug().noquote() << "Effect slot:" << m_slotNumber << "Unable to handle Effect message:" << message.description();
}

void EffectSlot::switchToEffectsModule(ConsoleMessage::FxType type)
{
    if (m_effect) {
        // Choosing the loaded type again keeps the module, so its state is not reset.
        if (m_effect->fxType() == type)
            return;
        // The routes must be cut while the effect still exists, because its channel is read from
        // m_effect. After the reset, a reverb in slot 3 would be looked up at channel 6 instead of
        // 70.
        unrouteEffect();
        m_effect->setEffectType(ConsoleMessage::NoEffect);
        m_effect.reset();
    }
    // NoEffect yields no module, and the slot then stays empty and unrouted.
    m_effect = createEffect(type);
    if (!m_effect)
        return;
    // The engine type is cleared before the wanted one is set. Routing follows last, when the
    // module has been set up.
    m_effect->setEffectType(ConsoleMessage::NoEffect);
    m_effect->setEffectType(type);
    routeEffect();
}

std::unique_ptr<EMS::EffectsModule> EffectSlot::createEffect(ConsoleMessage::FxType type) const
{
    // The modules get no QObject parent, since the returned unique_ptr is their owner. Types
    // without a class of their own, such as the reverbs, share EffectsModule.
    const quint16 f = effectChannelFor(type);
    switch (type) {
    case ConsoleMessage::NoEffect: return nullptr;
    case ConsoleMessage::Enhancer:
        return std::make_unique<EMS::EnhancerModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    case ConsoleMessage::Flanger:
        return std::make_unique<EMS::FlangerModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    case ConsoleMessage::StudioDelay:
        return std::make_unique<EMS::SharcDelayModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    case ConsoleMessage::TenTapDelay:
        return std::make_unique<EMS::TenTapDelayModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    case ConsoleMessage::Chorus:
        return std::make_unique<EMS::ChorusModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    case ConsoleMessage::Phaser:
        return std::make_unique<EMS::PhaserModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    default:
        return std::make_unique<EMS::EffectsModule>(m_sender, m_meterList, f, m_slotNumber, nullptr);
    }
}

void EffectSlot::routeEffect() const
{
    const quint16 f = leftEffectChannelNumber();
    const auto left = EngineMessage::makeHeader(f, 0, EngineMessage::FXsend, EngineMessage::InputSource);
    const auto right = EngineMessage::makeHeader(quint16(f + 1), 0, EngineMessage::FXsend, EngineMessage::InputSource);
    // Per leg, the effect listens to the slot's receiver, and the slot's sender listens to the
    // effect.
    sendRouteMessage(left, m_receiverRoute.left());
    sendRouteMessage(m_senderRoute.left(), left);
    sendRouteMessage(right, m_receiverRoute.right());
    sendRouteMessage(m_senderRoute.right(), right);
}

void EffectSlot::unrouteEffect() const
{
    const quint16 f = leftEffectChannelNumber();
    const auto left = EngineMessage::makeHeader(f, 0, EngineMessage::FXsend, EngineMessage::InputSource);
    const auto right = EngineMessage::makeHeader(quint16(f + 1), 0, EngineMessage::FXsend, EngineMessage::InputSource);
    // The receivers' own sources stay untouched, so the next effect gets the same input without a
    // new message from the console.
    sendRouteMessage(left, 0);
    sendRouteMessage(m_senderRoute.left(), 0);
    sendRouteMessage(right, 0);
    sendRouteMessage(m_senderRoute.right(), 0);
}

} // namespace Engine
} // namespace Kestrune
