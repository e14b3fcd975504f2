#pragma once

#include "core/console/ChannelType.h"
#include "core/io/SocketType.h"
#include "core/processing/DynamicsProcessorType.h"
#include "engine/protocol/ChannelType.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/MeterMessageType.h"

#include <QObject>
#include <QVariant>

namespace Kestrune::Core {
class IPanner;
}

namespace KestruneCore {
class IAudioChannel;
class IBusChannel;
class IChannelBusSend;
class IDynamicsProcessor;
class IEffect;
class IEqualiser;
class IEqualiserBand;
class IGraphicEqualiser;
class IInput;
class IInputChannel;
class IInsert;
class IKeyedDynamics;
class IMatrixBusSend;
class IMatrixInput;
class IMultiBandDynamics;
class IOutput;
class IPassband;
class ISession;
class ISoloChannel;
class IValvora;
} // namespace KestruneCore

namespace UserInterface {

class ICoreEngineTypeConvertor;

// The engine's number for what a dynamics processor does; 0 for no processor and for any
// type the engine has no number of its own for.
int convertDynamicsProcessorTypeToEmsType(KestruneCore::DynamicsProcessorType type);

// Turns every change of the console model into console messages (or meter settings) for
// the engine. Each connect slot runs once, for an object its factory has just made, and
// subscribes to the object's change signals; nothing is sent at subscription time and no
// model value is kept here. The handlers read what they address from the object when the
// change arrives. They run in the connector's thread: changes made in another thread (a
// recall) arrive through batched connections, in the order they were made.
class CoreEngineConnector : public QObject
{
    Q_OBJECT

public:
    // The convertor is not owned; it has to outlive the effects' subscriptions.
    explicit CoreEngineConnector(ICoreEngineTypeConvertor* typeConvertor, QObject* parent = nullptr);

signals:
    void consoleMessagePending(const EMS::ConsoleMessage& message);
    void meterMessagePending(EMS::MeterMessageType message_type, float value);

public slots:
    void connectSessionSignals(KestruneCore::ISession* session);
    void connectEqualiserSignals(KestruneCore::IEqualiser* equaliser);
    void connectMultiBandDynamicsSignals(KestruneCore::IMultiBandDynamics* dynamics);
    void connectKeyedDynamicsSignals(KestruneCore::IKeyedDynamics* dynamics);
    void connectEqualiserBandSignals(KestruneCore::IEqualiserBand* band);
    void connectChannelBusSendSignals(KestruneCore::IChannelBusSend* send);
    void connectInsertSignals(KestruneCore::IInsert* insert);
    void connectGraphicEqualiserSignals(KestruneCore::IGraphicEqualiser* equaliser);
    void connectInputChannelSignals(KestruneCore::IInputChannel* channel);
    void connectBusChannelSignals(KestruneCore::IBusChannel* channel);
    void connectSoloChannelSignals(KestruneCore::ISoloChannel* channel);
    void connectInputSignals(KestruneCore::IInput* input);
    void connectOutputSignals(KestruneCore::IOutput* output);
    void connectValvoraSignals(KestruneCore::IValvora* valvora);
    void connectEffectSignals(KestruneCore::IEffect* effect);
    void connectMatrixInputSignals(KestruneCore::IMatrixInput* matrixInput);
    void connectDynamicsProcessorSignals(KestruneCore::IDynamicsProcessor* processor);

public:
    // The rows every input, bus, master, matrix and solo channel shares, and its own panner.
    void connectChannelSignals(KestruneCore::IAudioChannel* channel);
    // The pass-band carries no engine channel of its own: the owning block's is handed in.
    void connectPassbandSignals(KestruneCore::IPassband* passband, quint16 channel,
                                EMS::ConsoleMessage::ChannelModule module);
    void connectMultiBandDynamicsFilterSignals(KestruneCore::IPassband* passband, quint16 channel);
    void connectKeyedDynamicsFilterSignals(KestruneCore::IPassband* passband, quint16 channel);
    // Module 9 is a channel's own panner, which alone carries the LCR rows on an input channel.
    void connectPanSignals(Kestrune::Core::IPanner* panner, quint16 channel, EMS::ConsoleMessage::ChannelModule module,
                           quint8 band);
    void connectMatrixBusSendSignals(quint16 matrixInputId, KestruneCore::IMatrixBusSend* send);

    static Kestrune::Engine::ChannelType emsChannelTypeFor(KestruneCore::ChannelType type);

    void createAndEmitSystemMessage(int parameter, const QVariant& value);
    void createAndEmitChannelMessage(quint16 channel, Kestrune::Engine::ChannelType type,
                                     EMS::ConsoleMessage::ChannelModule module, quint8 band,
                                     EMS::ConsoleMessage::Parameter parameter, const QVariant& value);
    void createAndEmitGraphicEqualiserMessage(quint16 equaliser, quint8 band, EMS::ConsoleMessage::Parameter parameter,
                                              const QVariant& value);
    void createAndEmitEffectMessage(quint16 effect, quint16 band, EMS::ConsoleMessage::FxParameter parameter,
                                    const QVariant& value);
    void createAndEmitMatrixInputMessage(quint16 matrixInput, quint8 band, EMS::ConsoleMessage::Parameter parameter,
                                         const QVariant& value);
    // Nothing when send is false. A card port goes to the engine port of its slot; otherwise
    // the signal generator has its own port and every other socket is local.
    void createAndEmitIoMessage(bool send, quint32 index, quint8 band, Kestrune::SocketType socketType,
                                EMS::ConsoleMessage::Parameter parameter, const QVariant& value, bool cardPort,
                                quint16 slot);

private:
    // The two corner frequencies of a filter block, each on its band of the module.
    void connectFilterFrequencySignals(KestruneCore::IPassband* passband, quint16 channel,
                                       EMS::ConsoleMessage::ChannelModule module, quint8 highPassBand,
                                       quint8 lowPassBand);
    void connectEffectKindSignals(KestruneCore::IEffect* effect);

    ICoreEngineTypeConvertor* m_typeConvertor;
};

} // namespace UserInterface
