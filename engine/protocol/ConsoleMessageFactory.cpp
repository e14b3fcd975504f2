/*
 * Turns the arguments of each kind of console change into a ConsoleMessage through its checking
 * constructors. Each builder chooses the message type and puts a fixed module in the field when
 * the caller has none to give. Nothing is reported on a bad combination, so the result's isValid
 * tells whether it can be used.
 */
#include "engine/protocol/ConsoleMessageFactory.h"

namespace EMS {

ConsoleMessage ConsoleMessageFactory::createSystemMessage(int parameter, const QVariant& value)
{
    // The parameter keeps only its low 8 bits, so 256 would arrive as 0.
    return ConsoleMessage(ConsoleMessage::SystemMessage, 0, ConsoleMessage::ConfigurationModule, 0,
                          ConsoleMessage::Parameter(quint8(parameter)), value);
}

ConsoleMessage ConsoleMessageFactory::createChannelConsoleMessage(unsigned short channel,
                                                                  Kestrune::Engine::ChannelType type,
                                                                  ConsoleMessage::ChannelModule module,
                                                                  unsigned char band,
                                                                  ConsoleMessage::Parameter parameter,
                                                                  const QVariant& value)
{
    // The channel type decides how strict the check is: only a plain channel message has its
    // module and band tested.
    return ConsoleMessage(ConsoleMessage::channelTypeToMessageType(type), channel, module, band, parameter, value);
}

ConsoleMessage ConsoleMessageFactory::createGraphicsEqualiserConsoleMessage(unsigned short equaliser,
                                                                            unsigned char band,
                                                                            ConsoleMessage::Parameter parameter,
                                                                            const QVariant& value)
{
    // The module is just a filler here. The configuration module's limit of one band does not
    // apply, because the band table is consulted for channel messages alone.
    return ConsoleMessage(ConsoleMessage::GraphicEqMessage, equaliser, ConsoleMessage::ConfigurationModule, band,
                          parameter, value);
}

ConsoleMessage ConsoleMessageFactory::createIoConsoleMessage(unsigned int index, unsigned char band,
                                                             ConsoleMessage::AudioPort port,
                                                             ConsoleMessage::Parameter parameter,
                                                             const QVariant& value)
{
    // The cast to short selects the audio port constructor's parameter type, and that constructor
    // casts back to unsigned. Index 40000 thus survives the trip, while 65536 wraps to 0.
    return ConsoleMessage(ConsoleMessage::IoMessage, short(quint16(index)), port, band, parameter, value);
}

ConsoleMessage ConsoleMessageFactory::createEffectMessage(unsigned short slot, unsigned short side,
                                                          ConsoleMessage::FxParameter parameter,
                                                          const QVariant& value)
{
    // The side travels in the band field, cut to 8 bits. The effect parameter is cast to Parameter
    // only to fit the shared field and keeps its number, so FxDecay still reads back as 18.
    return ConsoleMessage(ConsoleMessage::EffectMessage, slot, ConsoleMessage::ConfigurationModule, quint8(side),
                          ConsoleMessage::Parameter(quint8(parameter)), value);
}

ConsoleMessage ConsoleMessageFactory::createMatrixInputMessage(unsigned short matrixInput, unsigned char band,
                                                               ConsoleMessage::Parameter parameter,
                                                               const QVariant& value)
{
    return ConsoleMessage(ConsoleMessage::MatrixInputMessage, matrixInput, ConsoleMessage::BusSendModule, band,
                          parameter, value);
}

} // namespace EMS
