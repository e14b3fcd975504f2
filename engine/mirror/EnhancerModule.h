#pragma once

#include "engine/mirror/EffectsModule.h"

namespace EMS {

// The three-band enhancer. Its two legs are bands 0 and 1 of the left engine channel.
// Keeps the listen switches and the high boost, so that the band mix (also inside the
// loaded resource) always follows them.
class EnhancerModule : public EffectsModule
{
    Q_OBJECT

public:
    static constexpr float DefaultHighBoost = 0.4f;

    EnhancerModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                   quint16 engineChannel, quint16 slotNumber, QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    QByteArray getDataValueForStaticData(EngineMessage::FxParameter parameter, const QByteArray& record) override;

    void sendEnhancerParameter(quint8 parameter, float value);
    void sendMix();

private:
    // The band-mix value of a mix parameter in the current state.
    float mixValue(quint8 parameter) const;
    static bool isMixParameter(quint8 parameter);

    float m_highBoost = DefaultHighBoost;
    bool m_lowListen = false;
    bool m_midListen = false;
    bool m_highListen = false;
};

} // namespace EMS
