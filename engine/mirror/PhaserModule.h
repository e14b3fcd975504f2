#pragma once

#include "engine/mirror/EffectsModule.h"

namespace EMS {

// The phaser: single writes on band 0 of the left engine channel.
class PhaserModule : public EffectsModule
{
    Q_OBJECT

public:
    PhaserModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                 quint16 engineChannel, quint16 slotNumber, QObject* parent);
    ~PhaserModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void sendInitialParameters() override;
    void sendPhaserParameter(quint8 parameter, float value);
};

} // namespace EMS
