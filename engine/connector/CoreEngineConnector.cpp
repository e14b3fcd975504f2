#include "engine/connector/CoreEngineConnector.h"

#include "common/BatchedConnection.h"
#include "common/FunctionWrapperObserver.h"
#include "core/console/IAudioChannel.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixBusSend.h"
#include "core/console/IMatrixInput.h"
#include "core/console/IMeterPreferences.h"
#include "core/console/ISoloChannel.h"
#include "core/effects/IChorusFx.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEffect.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/IFlangerFx.h"
#include "core/effects/IPhaserFx.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/IStereoThickenFx.h"
#include "core/effects/ITenTapDelayFx.h"
#include "core/io/ISamplerateSource.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"
#include "core/session/ISession.h"
#include "engine/connector/ICoreEngineTypeConvertor.h"
#include "engine/protocol/ConsoleMessageFactory.h"

#include <QDebug>
#include <QPointer>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace UserInterface {

using EMS::ConsoleMessage;
using EMS::ConsoleMessageFactory;
using Kestrune::Common::BatchedConnection;
using Kestrune::Engine::ChannelType;
using KestruneCore::EffectKind;
using Module = EMS::ConsoleMessage::ChannelModule;
using Parameter = EMS::ConsoleMessage::Parameter;

namespace {

// The engine channel kinds the connector produces. Aux and group buses share one; only the
// solo kind changes the message (it becomes a solo-channel message).
constexpr ChannelType EngineInputChannel = ChannelType::Input;
constexpr ChannelType EngineBusChannel = static_cast<ChannelType>(2);
constexpr ChannelType EngineMatrixChannel = ChannelType::Matrix;
constexpr ChannelType EngineSoloChannel = ChannelType::SoloBus;

// Parameters the engine mirror reads in a meaning of its own.
constexpr auto AutomixerAssignment = static_cast<Parameter>(203);
constexpr auto BusStructure = ConsoleMessage::ConfigurationType;
constexpr auto PreFaderListenOff = ConsoleMessage::SoloAfl;
constexpr auto GlobalSoloOff = ConsoleMessage::SoloActive;

// The engine's values of a bus structure.
constexpr int EngineAuxBus = 2;
constexpr int EngineGroupBus = 3;

// The engine's band shapes.
constexpr int EngineBellBand = 3;
constexpr int EngineLowShelfBand = 4;
constexpr int EngineHighShelfBand = 1;

// Fixed filter bands: in the channel filters the high-pass is band 1; in the crossover
// of the multiband dynamics the high-pass frequency is band 0; the key filter uses 3 and 2.
constexpr quint8 FilterHighPassBand = 1;
constexpr quint8 FilterLowPassBand = 0;
constexpr quint8 CrossoverHighPassBand = 0;
constexpr quint8 CrossoverLowPassBand = 1;
constexpr quint8 KeyFilterHighPassBand = 3;
constexpr quint8 KeyFilterLowPassBand = 2;

// The chorus sends its right-hand delay and modulation on a band of their own.
constexpr quint16 EffectLeftBand = 0;
constexpr quint16 EffectRightBand = 1;

int engineBandType(KestruneCore::EqualiserBandType type)
{
    switch (type) {
    case KestruneCore::EqualiserBandType::Bell:
        return EngineBellBand;
    case KestruneCore::EqualiserBandType::LowShelf:
        return EngineLowShelfBand;
    case KestruneCore::EqualiserBandType::HighShelf:
        break;
    }
    return EngineHighShelfBand;
}

quint8 automixerBand(Kestrune::Core::AutomixerDevice device)
{
    switch (device) {
    case Kestrune::Core::AutomixerDevice::Exo1:
        return 1;
    case Kestrune::Core::AutomixerDevice::Exo2:
        return 2;
    case Kestrune::Core::AutomixerDevice::None:
        break;
    }
    return 0;
}

bool soloesOnBus1(KestruneCore::SoloBusType target)
{
    return target == KestruneCore::SoloBusType::SoloBus1 || target == KestruneCore::SoloBusType::BothSoloBuses;
}

bool soloesOnBus2(KestruneCore::SoloBusType target)
{
    return target == KestruneCore::SoloBusType::SoloBus2 || target == KestruneCore::SoloBusType::BothSoloBuses;
}

// Every handler runs in the connector's thread. A recall changes the model in a worker: its
// changes reach the handlers in that thread's call batch, in the order they were made, rather
// than as one queued event each.
template <typename... Arguments>
QMetaObject::Connection subscribe(Arguments&&... arguments)
{
    return BatchedConnection::connect(std::forward<Arguments>(arguments)...);
}

// Sends one effect parameter, if the slot's type is of the kind.
using EffectParameterSender =
    std::function<void(EffectKind, quint16, EMS::ConsoleMessage::FxParameter, const QVariant&)>;

// The three shapes of effect parameter signal: (old, new) of float or int, and (new).
template <typename Fx>
void connectEffectParameter(QObject* context, Fx* fx, void (Fx::*signal)(float, float),
                            const EffectParameterSender& send, EffectKind kind, quint16 band,
                            EMS::ConsoleMessage::FxParameter parameter)
{
    if (fx)
        subscribe(fx, signal, context,
                  [send, kind, band, parameter](float, float value) { send(kind, band, parameter, QVariant(value)); });
}

template <typename Fx>
void connectEffectParameter(QObject* context, Fx* fx, void (Fx::*signal)(int, int), const EffectParameterSender& send,
                            EffectKind kind, quint16 band, EMS::ConsoleMessage::FxParameter parameter)
{
    if (fx)
        subscribe(fx, signal, context, [send, kind, band, parameter](int, int value) {
            send(kind, band, parameter, QVariant(static_cast<float>(value)));
        });
}

template <typename Fx>
void connectEffectParameter(QObject* context, Fx* fx, void (Fx::*signal)(float), const EffectParameterSender& send,
                            EffectKind kind, quint16 band, EMS::ConsoleMessage::FxParameter parameter)
{
    if (fx)
        subscribe(fx, signal, context,
                  [send, kind, band, parameter](float value) { send(kind, band, parameter, QVariant(value)); });
}

} // namespace

int convertDynamicsProcessorTypeToEmsType(KestruneCore::DynamicsProcessorType type)
{
    using KestruneCore::DynamicsProcessorType;
    switch (type) {
    case DynamicsProcessorType::MultiBandBand1:
    case DynamicsProcessorType::MultiBandBand2:
    case DynamicsProcessorType::MultiBandBand3:
        return 4;
    case DynamicsProcessorType::DeEsser:
        return 5;
    case DynamicsProcessorType::Ducker:
        return 2;
    case DynamicsProcessorType::Gate:
        return 1;
    case DynamicsProcessorType::NoProcessor:
    case DynamicsProcessorType::SingleBandCompressor:
    case DynamicsProcessorType::KeyedCompressor:
        break;
    }
    return 0;
}

CoreEngineConnector::CoreEngineConnector(ICoreEngineTypeConvertor* typeConvertor, QObject* parent)
    : QObject(parent)
    , m_typeConvertor(typeConvertor)
{
    // Both signals cross into the engine thread by queued connections.
    if (QMetaType::type("EMS::ConsoleMessage") == QMetaType::UnknownType)
        qRegisterMetaType<EMS::ConsoleMessage>("EMS::ConsoleMessage");
    qRegisterMetaType<EMS::MeterMessageType>("EMS::MeterMessageType");
}

ChannelType CoreEngineConnector::emsChannelTypeFor(KestruneCore::ChannelType type)
{
    switch (type) {
    case KestruneCore::ChannelType::Bus:
        return EngineBusChannel;
    case KestruneCore::ChannelType::Matrix:
        return EngineMatrixChannel;
    case KestruneCore::ChannelType::Solo:
        return EngineSoloChannel;
    case KestruneCore::ChannelType::Input:
    case KestruneCore::ChannelType::ControlGroup:
    case KestruneCore::ChannelType::Master:
        break;
    }
    return EngineInputChannel;
}

// ---- Session --------------------------------------------------------------------------

void CoreEngineConnector::connectSessionSignals(KestruneCore::ISession* session)
{
    if (!session)
        return;

    if (Kestrune::Core::ISamplerateSource* source = session->samplerateSource()) {
        subscribe(source, &Kestrune::Core::ISamplerateSource::sampleRateChanged, this,
                  [this](Kestrune::Core::SampleRate rate) {
                    createAndEmitSystemMessage(ConsoleMessage::SystemSampleRate,
                                               QVariant(static_cast<float>(static_cast<int>(rate))));
                });
    } else {
        qWarning() << "CoreEngineConnector: the session has no sample-rate source";
    }

    Kestrune::Core::IMeterPreferences* preferences = session->meterPreferences();
    if (!preferences) {
        qWarning() << "CoreEngineConnector: the session has no meter preferences";
        return;
    }
    using Kestrune::Core::IMeterPreferences;
    const auto meterRow = [this, preferences](void (IMeterPreferences::*signal)(float), EMS::MeterMessageType type) {
        subscribe(preferences, signal, this, [this, type](float value) { emit meterMessagePending(type, value); });
    };
    meterRow(&IMeterPreferences::updateIntervalChanged, EMS::MeterUpdateInterval);
    meterRow(&IMeterPreferences::attackChanged, EMS::MeterAttack);
    meterRow(&IMeterPreferences::releaseChanged, EMS::MeterRelease);
    meterRow(&IMeterPreferences::peakHoldChanged, EMS::MeterPeakHold);
    meterRow(&IMeterPreferences::oversTimeoutChanged, EMS::MeterOversTimeout);
}

// ---- Equaliser, filters and dynamics --------------------------------------------------

void CoreEngineConnector::connectEqualiserSignals(KestruneCore::IEqualiser* equaliser)
{
    if (!equaliser)
        return;
    const ChannelType type = emsChannelTypeFor(equaliser->channelType());
    subscribe(equaliser, &KestruneCore::IEqualiser::enabledChanged, this, [this, equaliser, type](bool enabled) {
        createAndEmitChannelMessage(equaliser->engineChannelId(), type, ConsoleMessage::EqModule, 0,
                                    ConsoleMessage::BlockOn, QVariant(enabled));
    });
    connectPassbandSignals(equaliser->passband(), equaliser->engineChannelId(), ConsoleMessage::FilterModule);
}

void CoreEngineConnector::connectPassbandSignals(KestruneCore::IPassband* passband, quint16 channel, Module module)
{
    if (!passband)
        return;
    using KestruneCore::IPassband;
    const ChannelType type = emsChannelTypeFor(passband->channelType());
    subscribe(passband, &IPassband::highPassFilterEnabledChanged, this, [=](bool enabled) {
        createAndEmitChannelMessage(channel, type, module, FilterHighPassBand, ConsoleMessage::BandOn,
                                    QVariant(enabled));
    });
    subscribe(passband, &IPassband::lowPassFilterEnabledChanged, this, [=](bool enabled) {
        createAndEmitChannelMessage(channel, type, module, FilterLowPassBand, ConsoleMessage::BandOn,
                                    QVariant(enabled));
    });
    connectFilterFrequencySignals(passband, channel, module, FilterHighPassBand, FilterLowPassBand);
}

void CoreEngineConnector::connectFilterFrequencySignals(KestruneCore::IPassband* passband, quint16 channel,
                                                        Module module, quint8 highPassBand, quint8 lowPassBand)
{
    using KestruneCore::IPassband;
    const ChannelType type = emsChannelTypeFor(passband->channelType());
    subscribe(passband, &IPassband::highPassFilterFrequencyChanged, this, [=](float frequency) {
        createAndEmitChannelMessage(channel, type, module, highPassBand, ConsoleMessage::BandFrequency,
                                    QVariant(frequency));
    });
    subscribe(passband, &IPassband::lowPassFilterFrequencyChanged, this, [=](float frequency) {
        createAndEmitChannelMessage(channel, type, module, lowPassBand, ConsoleMessage::BandFrequency,
                                    QVariant(frequency));
    });
}

void CoreEngineConnector::connectMultiBandDynamicsSignals(KestruneCore::IMultiBandDynamics* dynamics)
{
    if (!dynamics)
        return;
    const ChannelType type = emsChannelTypeFor(dynamics->channelType());
    subscribe(dynamics, &KestruneCore::IMultiBandDynamics::enabledChanged, this, [this, dynamics, type](bool enabled) {
        createAndEmitChannelMessage(dynamics->engineChannelId(), type, ConsoleMessage::DynamicsModule, 0,
                                    ConsoleMessage::BlockOn, QVariant(enabled));
    });
    connectMultiBandDynamicsFilterSignals(dynamics->passband(), dynamics->engineChannelId());
}

void CoreEngineConnector::connectMultiBandDynamicsFilterSignals(KestruneCore::IPassband* passband, quint16 channel)
{
    if (!passband)
        return;
    connectFilterFrequencySignals(passband, channel, ConsoleMessage::DynamicsModule, CrossoverHighPassBand,
                                  CrossoverLowPassBand);
}

void CoreEngineConnector::connectKeyedDynamicsSignals(KestruneCore::IKeyedDynamics* dynamics)
{
    if (!dynamics)
        return;
    connectKeyedDynamicsFilterSignals(dynamics->passband(), dynamics->engineChannelId());
}

void CoreEngineConnector::connectKeyedDynamicsFilterSignals(KestruneCore::IPassband* passband, quint16 channel)
{
    if (!passband)
        return;
    connectFilterFrequencySignals(passband, channel, ConsoleMessage::DynamicsModule, KeyFilterHighPassBand,
                                  KeyFilterLowPassBand);
}

void CoreEngineConnector::connectEqualiserBandSignals(KestruneCore::IEqualiserBand* band)
{
    if (!band)
        return;
    using KestruneCore::IEqualiserBand;
    const ChannelType type = emsChannelTypeFor(band->channelType());
    const auto send = [this, band, type](Parameter parameter, const QVariant& value) {
        createAndEmitChannelMessage(band->engineChannelId(), type, ConsoleMessage::EqModule, band->bandNumber(),
                                    parameter, value);
    };
    subscribe(band, &IEqualiserBand::gainChanged, this,
              [send](float gain, float) { send(ConsoleMessage::BandGain, QVariant(gain)); });
    subscribe(band, &IEqualiserBand::frequencyCanged, this, [send](int frequency) {
        send(ConsoleMessage::BandFrequency, QVariant(static_cast<float>(frequency)));
    });
    subscribe(band, &IEqualiserBand::QValueCanged, this, [send](float q) { send(ConsoleMessage::BandQ, QVariant(q)); });
    subscribe(band, &IEqualiserBand::bandTypeChanged, this, [send](KestruneCore::EqualiserBandType shape) {
        send(ConsoleMessage::BandType, QVariant(engineBandType(shape)));
    });
    subscribe(band, &IEqualiserBand::dynamicsEnabledChanged, this,
              [send](bool enabled) { send(ConsoleMessage::DynOn, QVariant(enabled)); });
    subscribe(band, &IEqualiserBand::dynamicsModeChanged, this, [send](Kestrune::Core::EqualiserBandDynamicsMode mode) {
        send(ConsoleMessage::DynMode, QVariant(mode == Kestrune::Core::EqualiserBandDynamicsMode::Under));
    });
    subscribe(band, &IEqualiserBand::dynamicsThresholdChanged, this,
              [send](float threshold, float) { send(ConsoleMessage::DynThreshold, QVariant(threshold)); });
    subscribe(band, &IEqualiserBand::dynamicsRatioChanged, this,
              [send](float ratio, float) { send(ConsoleMessage::DynRatio, QVariant(ratio)); });
    subscribe(band, &IEqualiserBand::dynamicsAttackChanged, this,
              [send](float attack, float) { send(ConsoleMessage::DynAttack, QVariant(attack)); });
    subscribe(band, &IEqualiserBand::dynamicsReleaseChanged, this,
              [send](float release, float) { send(ConsoleMessage::DynRelease, QVariant(release)); });
}

void CoreEngineConnector::connectDynamicsProcessorSignals(KestruneCore::IDynamicsProcessor* processor)
{
    if (!processor)
        return;
    using KestruneCore::IDynamicsProcessor;
    const ChannelType type = emsChannelTypeFor(processor->channelType());
    const auto send = [this, processor, type](Parameter parameter, const QVariant& value) {
        createAndEmitChannelMessage(processor->engineChannelId(), type, ConsoleMessage::DynamicsModule,
                                    static_cast<quint8>(processor->processorNumber()), parameter, value);
    };
    subscribe(processor, &IDynamicsProcessor::processorTypeChanged, this,
              [send](KestruneCore::DynamicsProcessorType processorType) {
                if (processorType == KestruneCore::DynamicsProcessorType::NoProcessor)
                    return;
                send(ConsoleMessage::DynMode, QVariant(convertDynamicsProcessorTypeToEmsType(processorType)));
            });
    subscribe(processor, &IDynamicsProcessor::enabledChanged, this,
              [send](bool enabled) { send(ConsoleMessage::DynOn, QVariant(enabled)); });
    subscribe(processor, &IDynamicsProcessor::listenChanged, this,
              [send](bool listen) { send(ConsoleMessage::DynListen, QVariant(listen)); });
    const auto floatRow = [this, processor, send](void (IDynamicsProcessor::*signal)(float, float),
                                                  Parameter parameter) {
        subscribe(processor, signal, this, [send, parameter](float value, float) { send(parameter, QVariant(value)); });
    };
    floatRow(&IDynamicsProcessor::gainChanged, ConsoleMessage::DynGain);
    floatRow(&IDynamicsProcessor::rangeChanged, ConsoleMessage::DynRange);
    floatRow(&IDynamicsProcessor::thresholdChanged, ConsoleMessage::DynThreshold);
    subscribe(processor, &IDynamicsProcessor::kneeChanged, this,
              [send](int knee) { send(ConsoleMessage::DynKnee, QVariant(knee)); });
    floatRow(&IDynamicsProcessor::ratioChanged, ConsoleMessage::DynRatio);
    floatRow(&IDynamicsProcessor::attackChanged, ConsoleMessage::DynAttack);
    floatRow(&IDynamicsProcessor::releaseChanged, ConsoleMessage::DynRelease);
    floatRow(&IDynamicsProcessor::holdChanged, ConsoleMessage::DynHold);
}

// ---- Channels and strip stages --------------------------------------------------------

void CoreEngineConnector::connectChannelSignals(KestruneCore::IAudioChannel* channel)
{
    if (!channel)
        return;
    using KestruneCore::IChannel;
    const quint16 id = channel->engineChannelId();
    const ChannelType type = emsChannelTypeFor(channel->channelType());

    // The observer belongs to the channel's value and may outlive the connector.
    const QPointer<CoreEngineConnector> connector(this);
    channel->stereoModeProperty.addObserver(
        std::make_unique<Kestrune::Common::FunctionWrapperObserver<Kestrune::Core::ChannelMode>>(
            [connector, id, type](const Kestrune::Core::ChannelMode& mode) {
                if (connector)
                    connector->createAndEmitChannelMessage(id, type, ConsoleMessage::ConfigurationModule, 0,
                                                           ConsoleMessage::ConfigurationStereo,
                                                           QVariant(static_cast<int>(mode)));
            }));

    subscribe(channel, &IChannel::totalGainChanged, this, [this, channel, type](float totalGain) {
        createAndEmitChannelMessage(channel->engineChannelId(), type, ConsoleMessage::FaderModule, 0,
                                    ConsoleMessage::FaderGain, QVariant(totalGain));
    });
    subscribe(channel, &IChannel::totalMuteEnabledChanged, this, [this, channel, type]() {
        createAndEmitChannelMessage(channel->engineChannelId(), type, ConsoleMessage::FaderModule, 0,
                                    ConsoleMessage::FaderMute, QVariant(channel->totalMuteEnabled()));
    });
    subscribe(channel, &KestruneCore::ISoloable::soloedChanged, this, [this, channel, type](bool soloed) {
        const KestruneCore::SoloBusType target = channel->soloTargetBus();
        if (soloesOnBus1(target))
            createAndEmitChannelMessage(channel->engineChannelId(), type, ConsoleMessage::FaderModule, 0,
                                        ConsoleMessage::FaderSolo1, QVariant(soloed));
        if (soloesOnBus2(target))
            createAndEmitChannelMessage(channel->engineChannelId(), type, ConsoleMessage::FaderModule, 0,
                                        ConsoleMessage::FaderSolo2, QVariant(soloed));
    });
    subscribe(channel, &KestruneCore::IAudioChannel::eqDynamicsOrderChanged, this,
              [this, channel, type](Kestrune::Core::EqDynamicsOrder order) {
                createAndEmitChannelMessage(channel->engineChannelId(), type, ConsoleMessage::ConfigurationModule, 0,
                                            ConsoleMessage::ConfigurationDynEqOrder,
                                            QVariant(order == Kestrune::Core::EqDynamicsOrder::DynamicsFirst));
            });

    connectPanSignals(channel->panner(), id, ConsoleMessage::PanModule, 0);
}

void CoreEngineConnector::connectInputChannelSignals(KestruneCore::IInputChannel* channel)
{
    if (!channel)
        return;
    connectChannelSignals(channel);
    subscribe(channel, &KestruneCore::IInputChannel::automixModeForEngineChanged, this,
              [this, channel](Kestrune::Core::AutomixerMode mode, Kestrune::Core::AutomixerDevice device) {
                const bool assigned = mode != Kestrune::Core::AutomixerMode::MixerOff
                                      && device != Kestrune::Core::AutomixerDevice::None;
                createAndEmitChannelMessage(channel->engineChannelId(), EngineInputChannel,
                                            ConsoleMessage::ConfigurationModule, automixerBand(device),
                                            AutomixerAssignment, QVariant(assigned ? 1 : 0));
            });
}

void CoreEngineConnector::connectBusChannelSignals(KestruneCore::IBusChannel* channel)
{
    if (!channel)
        return;
    connectChannelSignals(channel);
    // The master and the matrix channels keep their structure for life.
    const KestruneCore::BusMode mode = channel->busMode();
    if (mode != KestruneCore::BusMode::Aux && mode != KestruneCore::BusMode::Group)
        return;
    subscribe(channel, &KestruneCore::IBusChannel::busModeChanged, this,
              [this, channel](KestruneCore::BusMode newMode) {
                const int structure = newMode == KestruneCore::BusMode::Aux ? EngineAuxBus : EngineGroupBus;
                createAndEmitChannelMessage(channel->engineChannelId(), EngineBusChannel,
                                            ConsoleMessage::ConfigurationModule, 0, BusStructure,
                                            QVariant(structure));
            });
}

void CoreEngineConnector::connectSoloChannelSignals(KestruneCore::ISoloChannel* channel)
{
    if (!channel)
        return;
    using KestruneCore::ISoloChannel;
    connectChannelSignals(channel);
    // The engine switches want "after-fader listen" and "no solo active": both go inverted.
    subscribe(channel, &ISoloChannel::preFaderListenEnabledChanged, this, [this, channel](bool) {
        createAndEmitChannelMessage(channel->engineChannelId(), EngineSoloChannel, ConsoleMessage::InputModule, 0,
                                    PreFaderListenOff, QVariant(!channel->preFaderListenEnabled()));
    });
    subscribe(channel, &ISoloChannel::globalSoloStateChanged, this, [this, channel](bool soloActivated) {
        createAndEmitChannelMessage(channel->engineChannelId(), EngineSoloChannel, ConsoleMessage::InputModule, 0,
                                    GlobalSoloOff, QVariant(!soloActivated));
    });
}

void CoreEngineConnector::connectInputSignals(KestruneCore::IInput* input)
{
    if (!input)
        return;
    using KestruneCore::IInput;
    // Only the delay of a solo channel's input is addressed to the solo bus.
    const ChannelType delayType =
        input->channelType() == KestruneCore::ChannelType::Solo ? EngineSoloChannel : EngineInputChannel;
    const auto send = [this, input](ChannelType type, Module module, Parameter parameter, const QVariant& value) {
        createAndEmitChannelMessage(input->engineChannelId(), type, module, 0, parameter, value);
    };
    subscribe(input, &IInput::trimChanged, this, [send](float trim, float) {
        send(EngineInputChannel, ConsoleMessage::InputModule, ConsoleMessage::InputTrim, QVariant(trim));
    });
    subscribe(input, &IInput::balanceChanged, this, [send](float balance) {
        send(EngineInputChannel, ConsoleMessage::InputModule, ConsoleMessage::InputBalance, QVariant(balance));
    });
    subscribe(input, &IInput::widthChanged, this, [send](float width) {
        send(EngineInputChannel, ConsoleMessage::InputModule, ConsoleMessage::InputWidth, QVariant(width));
    });
    subscribe(input, &IInput::delayChanged, this, [send, delayType](float delay, float) {
        send(delayType, ConsoleMessage::DelayModule, ConsoleMessage::DelayTime, QVariant(delay));
    });
    subscribe(input, &IInput::delayEnabledChanged, this, [send, delayType](bool enabled) {
        send(delayType, ConsoleMessage::DelayModule, ConsoleMessage::DelayOn, QVariant(enabled));
    });
    subscribe(input, &IInput::polarityChanged, this, [send](KestruneCore::InputPolarity polarity) {
        send(EngineInputChannel, ConsoleMessage::InputModule, ConsoleMessage::InputPhase,
             QVariant(static_cast<int>(polarity)));
    });
}

void CoreEngineConnector::connectOutputSignals(KestruneCore::IOutput* output)
{
    if (!output)
        return;
    using KestruneCore::IOutput;
    const ChannelType type = emsChannelTypeFor(output->channelType());
    subscribe(output, &IOutput::trimChanged, this, [this, output, type](float trim) {
        createAndEmitChannelMessage(output->engineChannelId(), type, ConsoleMessage::OutputModule, 0,
                                    ConsoleMessage::OutputGain, QVariant(trim));
    });
    subscribe(output, &IOutput::outputPositionChanged, this,
              [this, output, type](KestruneCore::ChannelBusSendPosition position) {
                createAndEmitChannelMessage(output->engineChannelId(), type, ConsoleMessage::OutputModule, 0,
                                            ConsoleMessage::OutputPrePost, QVariant(static_cast<int>(position)));
            });
}

void CoreEngineConnector::connectValvoraSignals(KestruneCore::IValvora* valvora)
{
    if (!valvora)
        return;
    using KestruneCore::IValvora;
    const auto send = [this, valvora](Parameter parameter, const QVariant& value) {
        createAndEmitChannelMessage(valvora->engineChannelId(), EngineInputChannel, ConsoleMessage::TubeModule, 0,
                                    parameter, value);
    };
    subscribe(valvora, &IValvora::enabledChanged, this,
              [send](bool enabled) { send(ConsoleMessage::TubeOn, QVariant(enabled)); });
    subscribe(valvora, &IValvora::biasChanged, this,
              [send](int bias) { send(ConsoleMessage::TubeBias, QVariant(bias)); });
    subscribe(valvora, &IValvora::driveChanged, this,
              [send](float drive) { send(ConsoleMessage::TubeDrive, QVariant(drive)); });
}

void CoreEngineConnector::connectInsertSignals(KestruneCore::IInsert* insert)
{
    if (!insert)
        return;
    using KestruneCore::IInsert;
    const ChannelType type = emsChannelTypeFor(insert->channelType());
    const auto send = [this, insert, type](Parameter parameter, const QVariant& value) {
        createAndEmitChannelMessage(insert->engineChannelId(), type, ConsoleMessage::InsertModule,
                                    insert->engineInsertNumber(), parameter, value);
    };
    subscribe(insert, &IInsert::enabledChanged, this,
              [send](bool enabled) { send(ConsoleMessage::InsertOn, QVariant(enabled)); });
    subscribe(insert, &IInsert::sendTrimChanged, this,
              [send](float trim, float) { send(ConsoleMessage::InsertSendTrim, QVariant(trim)); });
    subscribe(insert, &IInsert::returnTrimChanged, this,
              [send](float trim, float) { send(ConsoleMessage::InsertReturnTrim, QVariant(trim)); });
}

void CoreEngineConnector::connectChannelBusSendSignals(KestruneCore::IChannelBusSend* send)
{
    if (!send)
        return;
    using KestruneCore::IChannelBusSend;
    const ChannelType type = emsChannelTypeFor(send->channelType());
    const auto emitRow = [this, send, type](Parameter parameter, const QVariant& value) {
        createAndEmitChannelMessage(send->engineChannelId(), type, ConsoleMessage::BusSendModule,
                                    static_cast<quint8>(send->busId()), parameter, value);
    };
    subscribe(send, &IChannelBusSend::enabledChanged, this,
              [emitRow](bool enabled) { emitRow(ConsoleMessage::SendOn, QVariant(enabled)); });
    subscribe(send, &IChannelBusSend::gainChanged, this,
              [emitRow](float gain, float) { emitRow(ConsoleMessage::SendGain, QVariant(gain)); });
    subscribe(send, &IChannelBusSend::busSendPositionChanged, this,
              [emitRow](KestruneCore::ChannelBusSendPosition position) {
                emitRow(ConsoleMessage::SendMode, QVariant(static_cast<int>(position)));
            });
    connectPanSignals(send->panner(), send->engineChannelId(), ConsoleMessage::BusSendModule,
                      static_cast<quint8>(send->busId()));
}

void CoreEngineConnector::connectPanSignals(Kestrune::Core::IPanner* panner, quint16 channel, Module module,
                                            quint8 band)
{
    if (!panner)
        return;
    using Kestrune::Core::IPanner;
    const ChannelType type = emsChannelTypeFor(panner->channelType());
    subscribe(panner, &IPanner::balanceChanged, this, [=](float balance) {
        createAndEmitChannelMessage(channel, type, module, band, ConsoleMessage::PanPosition, QVariant(balance));
    });
    // Only an input channel's own panner feeds the centre and the mono legs of the master.
    if (module != ConsoleMessage::PanModule || panner->channelType() != KestruneCore::ChannelType::Input)
        return;
    subscribe(panner, &IPanner::lcrBlendChanged, this, [=](float blend) {
        createAndEmitChannelMessage(channel, type, module, band, ConsoleMessage::PanLcrBlend, QVariant(blend));
    });
    subscribe(panner, &IPanner::lrmSendGainChanged, this, [=](float gain) {
        createAndEmitChannelMessage(channel, type, module, band, ConsoleMessage::PanSendGain, QVariant(gain));
    });
}

// ---- Graphic equalisers and matrix ----------------------------------------------------

void CoreEngineConnector::connectGraphicEqualiserSignals(KestruneCore::IGraphicEqualiser* equaliser)
{
    if (!equaliser)
        return;
    using KestruneCore::IGraphicEqualiser;
    subscribe(equaliser, &IGraphicEqualiser::outputTrimChanged, this,
              [this, equaliser](float trim, float, KestruneCore::GangingMode) {
                createAndEmitGraphicEqualiserMessage(equaliser->equaliserNumber(), 0, ConsoleMessage::GraphicEqTrim,
                                                     QVariant(trim));
            });
    subscribe(equaliser, &IGraphicEqualiser::enabledChanged, this,
              [this, equaliser](bool enabled, KestruneCore::GangingMode) {
                createAndEmitGraphicEqualiserMessage(equaliser->equaliserNumber(), 0, ConsoleMessage::BlockOn,
                                                     QVariant(enabled));
            });
    // The bands are the equaliser's siblings, not its children: one may outlive it.
    const QPointer<IGraphicEqualiser> owner(equaliser);
    for (Kestrune::Core::IGraphicEqualiserBand* band : equaliser->bands()) {
        if (!band)
            continue;
        subscribe(band, &Kestrune::Core::IGraphicEqualiserBand::gainChanged, this,
                  [this, owner, band](float gain, float, KestruneCore::GangingMode) {
                    if (owner)
                        createAndEmitGraphicEqualiserMessage(owner->equaliserNumber(),
                                                             static_cast<quint8>(band->number()),
                                                             ConsoleMessage::BandGain, QVariant(gain));
                });
    }
}

void CoreEngineConnector::connectMatrixInputSignals(KestruneCore::IMatrixInput* matrixInput)
{
    if (!matrixInput)
        return;
    for (KestruneCore::IMatrixBusSend* send : matrixInput->matrixBusSends())
        connectMatrixBusSendSignals(matrixInput->engineId(), send);
}

void CoreEngineConnector::connectMatrixBusSendSignals(quint16 matrixInputId, KestruneCore::IMatrixBusSend* send)
{
    if (!send)
        return;
    using KestruneCore::IMatrixBusSend;
    subscribe(send, &IMatrixBusSend::gainChanged, this, [this, matrixInputId, send](float gain) {
        createAndEmitMatrixInputMessage(matrixInputId, static_cast<quint8>(send->busId()), ConsoleMessage::SendGain,
                                        QVariant(gain));
    });
    subscribe(send, &IMatrixBusSend::enabledChanged, this, [this, matrixInputId, send](bool enabled) {
        createAndEmitMatrixInputMessage(matrixInputId, static_cast<quint8>(send->busId()), ConsoleMessage::SendOn,
                                        QVariant(enabled));
    });
}

// ---- Effects --------------------------------------------------------------------------

void CoreEngineConnector::connectEffectSignals(KestruneCore::IEffect* effect)
{
    if (!effect)
        return;
    const quint16 number = effect->effectNumber();
    const QPointer<CoreEngineConnector> connector(this);
    ICoreEngineTypeConvertor* convertor = m_typeConvertor;
    effect->effectType.addObserver(std::make_unique<Kestrune::Common::FunctionWrapperObserver<KestruneCore::EffectType>>(
        [connector, convertor, number](const KestruneCore::EffectType& type) {
            if (!connector)
                return;
            const int engineType = convertor ? static_cast<int>(convertor->convertToEngineType(type)) : 0;
            emit connector->consoleMessagePending(ConsoleMessage(
                ConsoleMessage::EffectMessage, number, ConsoleMessage::ConfigurationModule, 0,
                static_cast<Parameter>(ConsoleMessage::FxEffectType), QVariant(engineType)));
        }));
    connectEffectKindSignals(effect);
}

void CoreEngineConnector::connectEffectKindSignals(KestruneCore::IEffect* effect)
{
    using namespace KestruneCore;
    using P = EMS::ConsoleMessage::FxParameter;

    // A kind's parameters reach the engine only while the slot runs an effect of that kind.
    const EffectParameterSender send = [this, effect](EffectKind kind, quint16 band, P parameter,
                                                      const QVariant& value) {
        if (effectTypeKind(effect->type()) != kind)
            return;
        createAndEmitEffectMessage(effect->effectNumber(), band, parameter, value);
    };
    const auto row = [this, &send](auto* fx, auto signal, EffectKind kind, quint16 band, P parameter) {
        connectEffectParameter(this, fx, signal, send, kind, band, parameter);
    };

    const EffectKind reverb = EffectKind::Reverb;
    IReverbFx* r = effect->reverbFx();
    row(r, &IReverbFx::dryWetMixChanged, reverb, EffectLeftBand, ConsoleMessage::FxDryWetMix);
    row(r, &IReverbFx::decayChanged, reverb, EffectLeftBand, ConsoleMessage::FxDecay);
    row(r, &IReverbFx::preDelayChanged, reverb, EffectLeftBand, ConsoleMessage::FxPreDelay);
    row(r, &IReverbFx::highPassFrequencyChanged, reverb, EffectLeftBand, ConsoleMessage::FxHiPass);
    row(r, &IReverbFx::lowPassFrequencyChanged, reverb, EffectLeftBand, ConsoleMessage::FxLoPass);
    row(r, &IReverbFx::modulationRateChanged, reverb, EffectLeftBand, ConsoleMessage::FxModulationRate);
    row(r, &IReverbFx::modulationDepthChanged, reverb, EffectLeftBand, ConsoleMessage::FxModulationDepth);
    row(r, &IReverbFx::earlyReflectionsChanged, reverb, EffectLeftBand, ConsoleMessage::FxEarlyReflections);
    row(r, &IReverbFx::dampingChanged, reverb, EffectLeftBand, ConsoleMessage::FxHiDamping);

    const EffectKind delay = EffectKind::Delay;
    IDelayFx* d = effect->delayFx();
    row(d, &IDelayFx::dryWetMixChanged, delay, EffectLeftBand, ConsoleMessage::FxDryWetMix);
    row(d, &IDelayFx::delayChanged, delay, EffectLeftBand, ConsoleMessage::FxDelay);
    row(d, &IDelayFx::feedbackChanged, delay, EffectLeftBand, ConsoleMessage::FxFeedback);
    row(d, &IDelayFx::highPassFrequencyChanged, delay, EffectLeftBand, ConsoleMessage::FxHiPass);
    row(d, &IDelayFx::lowPassFrequencyChanged, delay, EffectLeftBand, ConsoleMessage::FxLoPass);
    row(d, &IDelayFx::modulationRateChanged, delay, EffectLeftBand, ConsoleMessage::FxModulationRate);
    row(d, &IDelayFx::modulationDepthChanged, delay, EffectLeftBand, ConsoleMessage::FxModulationDepth);

    const EffectKind enhancer = EffectKind::Enhancer;
    IEnhancerFx* e = effect->enhancerFx();
    // The listen switches carry no value: the state is read back, and sent as an int.
    const auto listenRow = [this, e, &send](void (IEnhancerFx::*signal)(), bool (IEnhancerFx::*enabled)() const,
                                            P parameter) {
        if (!e)
            return;
        subscribe(e, signal, this, [e, send, enabled, parameter]() {
            send(EffectKind::Enhancer, EffectLeftBand, parameter, QVariant((e->*enabled)() ? 1 : 0));
        });
    };
    row(e, &IEnhancerFx::lowFrequencyChanged, enhancer, EffectLeftBand, ConsoleMessage::FxLoFrequency);
    row(e, &IEnhancerFx::lowDriveChanged, enhancer, EffectLeftBand, ConsoleMessage::FxLoDrive);
    listenRow(&IEnhancerFx::lowListenEnabledChanged, &IEnhancerFx::lowListenEnabled, ConsoleMessage::FxLoListen);
    row(e, &IEnhancerFx::midFrequencyChanged, enhancer, EffectLeftBand, ConsoleMessage::FxMidFrequency);
    row(e, &IEnhancerFx::midDriveChanged, enhancer, EffectLeftBand, ConsoleMessage::FxMidDrive);
    listenRow(&IEnhancerFx::midListenEnabledChanged, &IEnhancerFx::midListenEnabled, ConsoleMessage::FxMidListen);
    row(e, &IEnhancerFx::highBoostChanged, enhancer, EffectLeftBand, ConsoleMessage::FxHiBoost);
    row(e, &IEnhancerFx::highDriveChanged, enhancer, EffectLeftBand, ConsoleMessage::FxHiDrive);
    listenRow(&IEnhancerFx::highListenEnabledChanged, &IEnhancerFx::highListenEnabled, ConsoleMessage::FxHiListen);
    row(e, &IEnhancerFx::crossFrequencyChanged, enhancer, EffectLeftBand, ConsoleMessage::FxCrossFrequency);

    const EffectKind chorus = EffectKind::Chorus;
    IChorusFx* c = effect->chorusFx();
    row(c, &IChorusFx::dryWetMixChanged, chorus, EffectLeftBand, ConsoleMessage::FxDryWetMix);
    row(c, &IChorusFx::leftDelayChanged, chorus, EffectLeftBand, ConsoleMessage::FxDelay);
    row(c, &IChorusFx::rightDelayChanged, chorus, EffectRightBand, ConsoleMessage::FxDelay);
    row(c, &IChorusFx::feedbackChanged, chorus, EffectLeftBand, ConsoleMessage::FxFeedback);
    row(c, &IChorusFx::leftModulationRateChanged, chorus, EffectLeftBand, ConsoleMessage::FxModulationRate);
    row(c, &IChorusFx::rightModulationRateChanged, chorus, EffectRightBand, ConsoleMessage::FxModulationRate);
    row(c, &IChorusFx::leftModulationDepthChanged, chorus, EffectLeftBand, ConsoleMessage::FxModulationDepth);
    row(c, &IChorusFx::rightModulationDepthChanged, chorus, EffectRightBand, ConsoleMessage::FxModulationDepth);
    row(c, &IChorusFx::modulationShapeChanged, chorus, EffectLeftBand, ConsoleMessage::FxModulationShape);
    row(c, &IChorusFx::widthChanged, chorus, EffectLeftBand, ConsoleMessage::FxWidth);

    IStereoThickenFx* t = effect->stereoThickenFx();
    row(t, &IStereoThickenFx::dryWetMixChanged, EffectKind::StereoThicken, EffectLeftBand, ConsoleMessage::FxDryWetMix);
    // The engine takes whole hertz here; the model keeps fractions.
    const auto wholeHertzRow = [this, t, &send](void (IStereoThickenFx::*signal)(float, float), P parameter) {
        if (!t)
            return;
        subscribe(t, signal, this, [send, parameter](float, float frequency) {
            send(EffectKind::StereoThicken, EffectLeftBand, parameter, QVariant(std::trunc(frequency)));
        });
    };
    wholeHertzRow(&IStereoThickenFx::highPassFrequencyChanged, ConsoleMessage::FxHiPass);
    wholeHertzRow(&IStereoThickenFx::lowPassFrequencyChanged, ConsoleMessage::FxLoPass);

    const EffectKind flanger = EffectKind::Flanger;
    IFlangerFx* f = effect->flangerFx();
    row(f, &IFlangerFx::delayChanged, flanger, EffectLeftBand, ConsoleMessage::FxDelay);
    row(f, &IFlangerFx::feedbackChanged, flanger, EffectLeftBand, ConsoleMessage::FxFeedback);
    row(f, &IFlangerFx::modulationRateChanged, flanger, EffectLeftBand, ConsoleMessage::FxModulationRate);
    row(f, &IFlangerFx::modulationDepthChanged, flanger, EffectLeftBand, ConsoleMessage::FxModulationDepth);
    row(f, &IFlangerFx::dryWetMixChanged, flanger, EffectLeftBand, ConsoleMessage::FxDryWetMix);

    const EffectKind phaser = EffectKind::Phaser;
    IPhaserFx* ph = effect->phaserFx();
    row(ph, &IPhaserFx::dryWetMixChanged, phaser, EffectLeftBand, ConsoleMessage::FxDryWetMix);
    row(ph, &IPhaserFx::modulationRateChanged, phaser, EffectLeftBand, ConsoleMessage::FxModulationRate);
    row(ph, &IPhaserFx::modulationDepthChanged, phaser, EffectLeftBand, ConsoleMessage::FxModulationDepth);
    row(ph, &IPhaserFx::offsetChanged, phaser, EffectLeftBand, ConsoleMessage::FxPhaserOffset);
    row(ph, &IPhaserFx::feedbackChanged, phaser, EffectLeftBand, ConsoleMessage::FxFeedback);
    row(ph, &IPhaserFx::stagesChanged, phaser, EffectLeftBand, ConsoleMessage::FxPhaserStages);

    const EffectKind tenTap = EffectKind::TenTapDelay;
    ITenTapDelayFx* tt = effect->tenTapDelayFx();
    row(tt, &ITenTapDelayFx::delayChanged, tenTap, EffectLeftBand, ConsoleMessage::FxDelay);
    row(tt, &ITenTapDelayFx::echoesChanged, tenTap, EffectLeftBand, ConsoleMessage::FxEchoes);
    row(tt, &ITenTapDelayFx::dryWetMixChanged, tenTap, EffectLeftBand, ConsoleMessage::FxDryWetMix);
    row(tt, &ITenTapDelayFx::rampChanged, tenTap, EffectLeftBand, ConsoleMessage::FxRamp);
    row(tt, &ITenTapDelayFx::spreadChanged, tenTap, EffectLeftBand, ConsoleMessage::FxSpread);
    row(tt, &ITenTapDelayFx::highPassFrequencyChanged, tenTap, EffectLeftBand, ConsoleMessage::FxHiPass);
    row(tt, &ITenTapDelayFx::lowPassFrequencyChanged, tenTap, EffectLeftBand, ConsoleMessage::FxLoPass);
}

// ---- Message builders -----------------------------------------------------------------

void CoreEngineConnector::createAndEmitSystemMessage(int parameter, const QVariant& value)
{
    emit consoleMessagePending(ConsoleMessageFactory::createSystemMessage(parameter, value));
}

void CoreEngineConnector::createAndEmitChannelMessage(quint16 channel, ChannelType type, Module module, quint8 band,
                                                      Parameter parameter, const QVariant& value)
{
    emit consoleMessagePending(
        ConsoleMessageFactory::createChannelConsoleMessage(channel, type, module, band, parameter, value));
}

void CoreEngineConnector::createAndEmitGraphicEqualiserMessage(quint16 equaliser, quint8 band, Parameter parameter,
                                                               const QVariant& value)
{
    emit consoleMessagePending(
        ConsoleMessageFactory::createGraphicsEqualiserConsoleMessage(equaliser, band, parameter, value));
}

void CoreEngineConnector::createAndEmitEffectMessage(quint16 effect, quint16 band,
                                                     EMS::ConsoleMessage::FxParameter parameter, const QVariant& value)
{
    emit consoleMessagePending(ConsoleMessageFactory::createEffectMessage(effect, band, parameter, value));
}

void CoreEngineConnector::createAndEmitMatrixInputMessage(quint16 matrixInput, quint8 band, Parameter parameter,
                                                          const QVariant& value)
{
    emit consoleMessagePending(ConsoleMessageFactory::createMatrixInputMessage(matrixInput, band, parameter, value));
}

void CoreEngineConnector::createAndEmitIoMessage(bool send, quint32 index, quint8 band,
                                                 Kestrune::SocketType socketType, Parameter parameter,
                                                 const QVariant& value, bool cardPort, quint16 slot)
{
    if (!send)
        return;
    ConsoleMessage::AudioPort port = ConsoleMessage::LocalPort;
    if (cardPort)
        port = slot == 1 ? ConsoleMessage::Exo1Port : ConsoleMessage::Exo2Port;
    else if (socketType == Kestrune::SocketType::SignalGenerator)
        port = ConsoleMessage::OscillatorPort;
    emit consoleMessagePending(ConsoleMessageFactory::createIoConsoleMessage(index, band, port, parameter, value));
}

} // namespace UserInterface
