/*
 * Builds a console from its parts. createConsole() first registers the value types with Qt, then
 * has the injected factories make the session, the port scanners, the signal generator's sockets
 * and two spectrum analysers, and finally wraps them in a Console. The session, the analysers and
 * the console receive the same parent, while scanners and sockets are held through shared pointers
 * that move into the console. The console state is passed through, not created, so each console
 * from one factory shares it.
 */
#include "core/console/ConsoleFactory.h"

#include "core/console/BusMode.h"
#include "core/console/ChannelBusSendPosition.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"
#include "core/console/Console.h"
#include "core/console/EqDynamicsOrder.h"
#include "core/console/ConsoleLimitType.h"
#include "core/console/ControlGroupControlMode.h"
#include "core/console/ISpectrumAnalyzerFactory.h"
#include "core/console/RazidUsbLogWriteResult.h"
#include "core/console/SoloBusType.h"
#include "core/effects/EffectType.h"
#include "core/io/ExoV2424CardOperationMode.h"
#include "core/io/IPortConfigurationFactory.h"
#include "core/io/IPortScannerFactory.h"
#include "core/io/ISamplerateSource.h"
#include "core/io/ISignalGeneratorFactory.h"
#include "core/io/MadiTransmitMode.h"
#include "core/io/SampleRate.h"
#include "core/io/SyncSourceOption.h"
#include "core/processing/AutomixerDevice.h"
#include "core/processing/AutomixerMode.h"
#include "core/processing/DynamicsProcessorType.h"
#include "core/processing/EqualiserBandDynamicsMode.h"
#include "core/processing/EqualiserBandType.h"
#include "core/processing/GangingMode.h"
#include "core/processing/InputPolarity.h"
#include "core/processing/KeyedDynamicsMode.h"
#include "core/processing/MixerType.h"
#include "core/processing/MultiBandDynamicsMode.h"
#include "core/session/ISessionFactory.h"
#include "engine/protocol/AutomixerDevice.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/MeterMessageType.h"

#include <QMetaType>

#include <chrono>

namespace KestruneCore {

// The console state and session factory are plain pointers and must outlive this factory. The
// state must also outlive the consoles made here, since they keep the same pointer.
ConsoleFactory::ConsoleFactory(IConsoleState* consoleState, ISessionFactory* sessionFactory,
                               std::shared_ptr<Kestrune::Core::IPortConfigurationFactory> portConfigurationFactory,
                               std::shared_ptr<Kestrune::Core::IPortScannerFactory> portScannerFactory,
                               std::shared_ptr<ISpectrumAnalyzerFactory> spectrumAnalyzerFactory,
                               std::shared_ptr<Kestrune::Core::ISignalGeneratorFactory> signalGeneratorFactory,
                               std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerateSource, QObject* parent)
    : QObject(parent)
    , m_consoleState(consoleState)
    , m_sessionFactory(sessionFactory)
    , m_portConfigurationFactory(std::move(portConfigurationFactory))
    , m_portScannerFactory(std::move(portScannerFactory))
    , m_spectrumAnalyzerFactory(std::move(spectrumAnalyzerFactory))
    , m_signalGeneratorFactory(std::move(signalGeneratorFactory))
    , m_samplerateSource(std::move(samplerateSource))
{
}

ConsoleFactory::~ConsoleFactory() = default;

IConsole* ConsoleFactory::createConsole(QObject* parent)
{
    // Runs before any part is created, so that a queued signal sent during construction already
    // finds its argument types registered. Repeating it for a second console is harmless, as Qt
    // accepts the same type under the same name again.
    registerMetaTypes();

    // The scanner factory takes a list, and here it holds exactly one entry, the local I/O port
    // configuration.
    const std::vector<Kestrune::Core::PortConfiguration> portConfigurations{
        m_portConfigurationFactory->createLocalIOPortConfiguration()};

    ISession* session = m_sessionFactory->createSession(m_consoleState, m_samplerateSource, parent);
    auto portScanners = m_portScannerFactory->createPortScanners(portConfigurations);
    auto signalGeneratorSenders = m_signalGeneratorFactory->createSignalGenerators();
    // The index separates the two analysers: 0 is the left one and 1 the right. The constructor
    // below takes them in that order, and since both have the same type, the compiler would not
    // notice a swap.
    ISpectrumAnalyzer* left = m_spectrumAnalyzerFactory->createSpectrumAnalyzer(0, parent);
    ISpectrumAnalyzer* right = m_spectrumAnalyzerFactory->createSpectrumAnalyzer(1, parent);

    // The vectors are moved, so the console takes over these shares and the locals must not be
    // used afterwards.
    return new Console(session, m_consoleState, std::move(portScanners), left, right,
                       std::move(signalGeneratorSenders), parent);
}

// The core value types travel through queued connections and QVariant under their full names.
// The solo bus choice goes under its own type's name, SoloBusType.
void ConsoleFactory::registerMetaTypes()
{
    // Registered under the alias because the real type is a std::chrono::duration instance. Qt
    // looks up queued arguments by the name written in the signal, so the text has to match that
    // spelling.
    qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
    qRegisterMetaType<Kestrune::Core::SampleRate>("Kestrune::Core::SampleRate");
    // This type sits directly in Kestrune, not in Kestrune::Core, and its name has to say so.
    qRegisterMetaType<Kestrune::SyncSourceOption>("Kestrune::SyncSourceOption");
    // The template argument can be short inside this namespace, but the string cannot: Qt sees
    // only the text, and "ChannelType" alone would be a different name.
    qRegisterMetaType<ChannelType>("KestruneCore::ChannelType");
    qRegisterMetaType<DynamicsProcessorType>("KestruneCore::DynamicsProcessorType");
    qRegisterMetaType<MultiBandDynamicsMode>("KestruneCore::MultiBandDynamicsMode");
    qRegisterMetaType<KeyedDynamicsMode>("KestruneCore::KeyedDynamicsMode");
    qRegisterMetaType<ChannelBusSendPosition>("KestruneCore::ChannelBusSendPosition");
    qRegisterMetaType<BusMode>("KestruneCore::BusMode");
    qRegisterMetaType<EqualiserBandType>("KestruneCore::EqualiserBandType");
    qRegisterMetaType<Kestrune::Core::EqualiserBandDynamicsMode>("Kestrune::Core::EqualiserBandDynamicsMode");
    qRegisterMetaType<EffectType>("KestruneCore::EffectType");
    qRegisterMetaType<InputPolarity>("KestruneCore::InputPolarity");
    qRegisterMetaType<Kestrune::Core::ConsoleLimitType>("Kestrune::Core::ConsoleLimitType");
    qRegisterMetaType<SoloBusType>("KestruneCore::SoloBusType");
    qRegisterMetaType<GangingMode>("KestruneCore::GangingMode");
    qRegisterMetaType<ControlGroupControlMode>("KestruneCore::ControlGroupControlMode");
    qRegisterMetaType<Kestrune::Core::EqDynamicsOrder>("Kestrune::Core::EqDynamicsOrder");
    qRegisterMetaType<Kestrune::Core::AutomixerMode>("Kestrune::Core::AutomixerMode");
    qRegisterMetaType<Kestrune::Core::MixerType>("Kestrune::Core::MixerType");
    // Another enum named AutomixerDevice is registered further down from Kestrune::Engine; only
    // the full names keep the two apart.
    qRegisterMetaType<Kestrune::Core::AutomixerDevice>("Kestrune::Core::AutomixerDevice");
    qRegisterMetaType<Kestrune::Core::ExoV2424CardOperationMode>("Kestrune::Core::ExoV2424CardOperationMode");
    qRegisterMetaType<Kestrune::Core::MadiTransmitMode>("Kestrune::Core::MadiTransmitMode");
    qRegisterMetaType<Kestrune::Core::ChannelMode>("Kestrune::Core::ChannelMode");
    // The lookup goes by name, so a registration already made elsewhere is left as it is. From the
    // second console on, this branch is skipped as well.
    if (QMetaType::type("EMS::ConsoleMessage") == QMetaType::UnknownType)
        qRegisterMetaType<EMS::ConsoleMessage>("EMS::ConsoleMessage");
    // Nested types need entries of their own; registering EMS::ConsoleMessage does not cover them.
    qRegisterMetaType<EMS::ConsoleMessage::Parameter>("EMS::ConsoleMessage::Parameter");
    qRegisterMetaType<EMS::ConsoleMessage::AudioPort>("EMS::ConsoleMessage::AudioPort");
    qRegisterMetaType<EMS::MeterMessageType>("EMS::MeterMessageType");
    qRegisterMetaType<EMS::EngineMessage>("EMS::EngineMessage");
    qRegisterMetaType<Kestrune::Engine::AutomixerDevice>("Kestrune::Engine::AutomixerDevice");
    // A new value type that crosses threads in a queued signal needs a line in this list too:
    // without it Qt prints a warning and does not deliver the call.
    qRegisterMetaType<Kestrune::Core::RazidUsbLogWriteResult>("Kestrune::Core::RazidUsbLogWriteResult");
}

} // namespace KestruneCore
