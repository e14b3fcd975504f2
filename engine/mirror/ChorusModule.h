#pragma once

#include "engine/mirror/EffectsModule.h"

namespace EMS {

// The chorus: single writes on the left engine channel; its two voices are bands 0
// (left) and 1 (right).
class ChorusModule : public EffectsModule
{
    Q_OBJECT

public:
    ChorusModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                 quint16 engineChannel, quint16 slotNumber, QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void sendInitialParameters() override;
    void sendChorusParameter(quint16 band, quint8 parameter, float value);
    void sendDryWetMix(float mix);
};

} // namespace EMS
