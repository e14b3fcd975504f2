#pragma once

#include "engine/mirror/EmsModule.h"

namespace EMS {

// The matrix input messages: sources, node gains and node switches of the engine's
// matrix module. Mono, addressed by the matrix number.
class MatrixModule : public EmsModule
{
    Q_OBJECT

public:
    // Bus ids of the matrix sends stay below this.
    static constexpr int BandLimit = 32;
    static constexpr float MaximumNodeGainDb = 20.0f;
    // Node modes of the engine.
    static constexpr int NodeOn = 0;
    static constexpr int NodeOff = 256;

    MatrixModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, quint16 matrixNumber,
                 QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
};

} // namespace EMS
