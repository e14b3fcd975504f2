#include "engine/mirror/FiltersModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

FiltersModule::FiltersModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                             quint16 engineChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
{
}

void FiltersModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    const int firstSection = 2 * message.band();
    // Beyond this a section number no longer fits the band byte.
    if (firstSection + 1 > 255)
        return;

    ConsoleMessage copy = message;
    if (message.parameter() == ConsoleMessage::BandOn) {
        // The console says enabled, the engine wants bypassed.
        copy.setValue(QVariant(!message.boolValue()));
    }
    copy.setBand(quint8(firstSection));
    processStandardMessage(copy, 2);
    copy.setBand(quint8(firstSection + 1));
    processStandardMessage(copy, 2);
}

} // namespace EMS
