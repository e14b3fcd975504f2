/*
 * Builds consoles through the real ConsoleFactory and checks what it asks of the factories handed
 * to it, in which order, and who owns the results. The logging factories write into one shared
 * list, so calls to separate factories can be compared as a single sequence. The scanner,
 * generator and analyser factories also keep what they returned, which lets the tests compare the
 * console's parts by identity. Kept shared pointers count as owners, so the lifetime test clears
 * them before it looks at the console's share.
 */
#include "core/console/ConsoleFactory.h"

#include "core/console/Console.h"
#include "core/console/ISpectrumAnalyzer.h"
#include "core/console/SpectrumAnalyzerFactory.h"
#include "core/io/IPortConfigurationFactory.h"
#include "core/io/IPortScanner.h"
#include "core/io/IPortScannerFactory.h"
#include "core/io/ISenderSocket.h"
#include "core/io/SamplerateSource.h"
#include "core/io/SignalGeneratorFactory.h"
#include "tests/support/LocalSocketFactoryFixture.h"
#include "tests/support/RecordingSessionFactory.h"

#include <QMetaType>
#include <QPointer>

using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// The list is held by reference, which is why the const override can append to it. It has to
// outlive the factory.
class LoggingPortConfigurationFactory : public IPortConfigurationFactory
{
public:
    explicit LoggingPortConfigurationFactory(QStringList& log) : m_log(log) {}
    PortConfiguration createLocalIOPortConfiguration() const override
    {
        m_log << "configuration";
        // The scanner factory records this address later, which shows that the configuration was
        // passed on.
        return PortConfiguration(QLatin1String("Local"), Common::OscAddress(QStringLiteral("/io/local")), {});
    }

private:
    QStringList& m_log;
};

// Does nothing and offers no port; the tests need it for its identity and lifetime.
class StillScanner : public IPortScanner
{
public:
    void start() override {}
    void loadSession(const std::weak_ptr<ISessionData>&) override {}
    void afterSessionLoad() override {}
    void unloadSession() override {}
    IPort* portToScan() const override { return nullptr; }
};

// Returns the same ready-made scanners on each call. Three distinct objects make a swapped or
// dropped one visible, since shared pointers compare by address.
class LoggingPortScannerFactory : public IPortScannerFactory
{
public:
    explicit LoggingPortScannerFactory(QStringList& log) : m_log(log) {}
    std::vector<std::shared_ptr<IPortScanner>> createPortScanners(
        const std::vector<PortConfiguration>& configurations) override
    {
        m_log << "scanners";
        for (const auto& configuration : configurations)
            addresses << configuration.portAddress().address();
        return made;
    }

    QStringList addresses;
    std::vector<std::shared_ptr<IPortScanner>> made{std::make_shared<StillScanner>(),
                                                    std::make_shared<StillScanner>(),
                                                    std::make_shared<StillScanner>()};

private:
    QStringList& m_log;
};

// Runs the real factory and keeps a copy of its result. That copy adds one share to each socket,
// which the lifetime test must give up before counting.
class LoggingSignalGeneratorFactory : public SignalGeneratorFactory
{
public:
    LoggingSignalGeneratorFactory(std::shared_ptr<ILocalSocketFactory> sockets, QStringList& log)
        : SignalGeneratorFactory(std::move(sockets)), m_log(log)
    {
    }
    std::vector<std::shared_ptr<ISenderSocket>> createSignalGenerators() override
    {
        m_log << "generators";
        // The base class has to be named; a plain call would come back to this override without
        // end.
        made = SignalGeneratorFactory::createSignalGenerators();
        return made;
    }

    std::vector<std::shared_ptr<ISenderSocket>> made;

private:
    QStringList& m_log;
};

// The analysers are kept as raw pointers. They belong to the parent passed in, so the list must
// not be followed after that parent is gone.
class LoggingSpectrumAnalyzerFactory : public SpectrumAnalyzerFactory
{
public:
    LoggingSpectrumAnalyzerFactory(std::shared_ptr<IMeterFactory> meters, std::shared_ptr<ILocalSocketFactory> sockets,
                                   std::shared_ptr<IScopeManager> scopes, QStringList& log)
        : SpectrumAnalyzerFactory(std::move(meters), std::move(sockets), std::move(scopes)), m_log(log)
    {
    }
    ISpectrumAnalyzer* createSpectrumAnalyzer(quint16 analyzerNumber, QObject* parent) override
    {
        // The number goes into the log, so the test sees the analysers requested as 0 and then 1.
        m_log << QStringLiteral("analyser %1").arg(analyzerNumber);
        ISpectrumAnalyzer* analyzer = SpectrumAnalyzerFactory::createSpectrumAnalyzer(analyzerNumber, parent);
        made.push_back(analyzer);
        return analyzer;
    }

    std::vector<ISpectrumAnalyzer*> made;

private:
    QStringList& m_log;
};

// The real analyser and signal-generator factories over real sockets; the session factory
// is the recording double; everything notes its call in one list.
class ConsoleFactoryTest : public LocalSocketFactoryFixture
{
protected:
    ConsoleFactoryTest()
    {
        // The session factory does not write to the list itself, so its signal adds the entry. One
        // core type is looked up at the same moment, because a lookup after createConsole has
        // returned could not show that registration came before the session.
        QObject::connect(&sessions, &ISessionFactory::sessionCreated, [this] {
            calls << "session";
            typesKnownAtSession = QMetaType::type("KestruneCore::BusMode") != QMetaType::UnknownType;
        });
    }

    // Declared ahead of the factories that refer to it, and therefore destroyed after them.
    QStringList calls;
    bool typesKnownAtSession = false;
    RecordingSessionFactory sessions;
    std::shared_ptr<LoggingPortConfigurationFactory> configurations =
        std::make_shared<LoggingPortConfigurationFactory>(calls);
    std::shared_ptr<LoggingPortScannerFactory> scanners = std::make_shared<LoggingPortScannerFactory>(calls);
    std::shared_ptr<LoggingSpectrumAnalyzerFactory> analyzers =
        std::make_shared<LoggingSpectrumAnalyzerFactory>(meters, localSockets, scopes, calls);
    std::shared_ptr<LoggingSignalGeneratorFactory> generators =
        std::make_shared<LoggingSignalGeneratorFactory>(localSockets, calls);
    std::shared_ptr<SamplerateSource> samplerate = std::make_shared<SamplerateSource>();
    // Takes the shared pointers made above, so it has to be declared after them.
    ConsoleFactory factory{&state, &sessions, configurations, scanners, analyzers, generators, samplerate};
    // The last member is destroyed first: the console and the other children go while the state
    // and the factories still exist.
    QObject owner;
};

TEST_F(ConsoleFactoryTest, BuildsInOrderAndHoldsWhatTheFactoriesMade)
{
    IConsole* console = factory.createConsole(&owner);
    ASSERT_NE(console, nullptr);

    // Comparing the whole list also rules out repeated calls: apart from the two analysers, each
    // step appears once.
    EXPECT_EQ(calls, QStringList({"configuration", "session", "scanners", "generators", "analyser 0", "analyser 1"}));
    EXPECT_TRUE(typesKnownAtSession);

    ASSERT_EQ(sessions.calls.size(), 1u);
    const auto& call = sessions.calls.front();
    EXPECT_EQ(call.consoleState, &state);
    EXPECT_EQ(call.samplerateSource, samplerate);
    EXPECT_EQ(call.parent, &owner);
    EXPECT_EQ(console->session(), call.session);
    EXPECT_EQ(console->consoleState(), &state);

    // One local I/O configuration; the scanners exactly as made, in their order.
    EXPECT_EQ(scanners->addresses, QStringList({"/io/local"}));
    EXPECT_EQ(console->consolePortScanners(), scanners->made);

    ASSERT_EQ(analyzers->made.size(), 2u);
    // The first one made was logged as analyser 0, so left is number 0 and right is number 1.
    EXPECT_EQ(console->spectrumAnalyzerLeft(), analyzers->made[0]);
    EXPECT_EQ(console->spectrumAnalyzerRight(), analyzers->made[1]);
    EXPECT_NE(console->spectrumAnalyzerLeft(), console->spectrumAnalyzerRight());
}

TEST_F(ConsoleFactoryTest, TheConsoleItsSessionAndAnalysersAreChildrenOfTheParent)
{
    IConsole* console = factory.createConsole(&owner);
    // The cast goes across from the interface to the QObject side of the same object. It gives
    // null if there is none, hence the ASSERT before parent() is read.
    auto* object = dynamic_cast<QObject*>(console);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->parent(), &owner);
    EXPECT_EQ(console->session()->parent(), &owner);
    EXPECT_EQ(console->spectrumAnalyzerLeft()->parent(), &owner);
    EXPECT_EQ(console->spectrumAnalyzerRight()->parent(), &owner);

    // Qt's interface cast by the identifier reaches the same face createConsole returned.
    EXPECT_EQ(qobject_cast<IConsole*>(object), console);
    EXPECT_STREQ(qobject_interface_iid<IConsole*>(), "IConsole");
}

TEST_F(ConsoleFactoryTest, TheSignalGeneratorSocketsLiveAsLongAsTheConsole)
{
    IConsole* console = factory.createConsole(&owner);
    ASSERT_FALSE(generators->made.empty());
    // Weak pointers watch the sockets and the scanner without keeping them alive.
    std::vector<std::weak_ptr<ISenderSocket>> senders(generators->made.begin(), generators->made.end());
    std::weak_ptr<IPortScanner> scanner = scanners->made.front();
    // The test doubles give up their shares first. A scanner that is still alive after this is
    // held by the console.
    generators->made.clear();
    scanners->made.clear();
    EXPECT_FALSE(scanner.expired());

    // The internal port files the generators as well, so the console's share is counted.
    std::vector<long> shares;
    // Counts are compared before and after instead of being expected to reach zero. A socket at 2,
    // one share for the console and one for the port, must stand at 1 afterwards.
    for (const auto& sender : senders)
        shares.push_back(sender.use_count());

    // A QPointer turns null when its object is destroyed, so the last check does not touch a
    // dangling pointer.
    QPointer<ISession> session = console->session();
    // Deleting a child also removes it from its parent's list, so owner does not delete the
    // console again.
    delete dynamic_cast<QObject*>(console);
    for (std::size_t i = 0; i < senders.size(); ++i)
        EXPECT_EQ(senders[i].use_count(), shares[i] - 1);
    EXPECT_TRUE(scanner.expired());
    // The session belongs to the parent, not to the console.
    EXPECT_FALSE(session.isNull());
}

TEST_F(ConsoleFactoryTest, TheCoreValueTypesAreKnownByTheirFullNames)
{
    factory.createConsole(&owner);
    // QMetaType looks types up by string, so these must match the spelling used at registration,
    // namespaces included.
    for (const char* name :
         {"std::chrono::milliseconds", "Kestrune::Core::SampleRate", "Kestrune::SyncSourceOption", "KestruneCore::ChannelType",
          "KestruneCore::DynamicsProcessorType", "KestruneCore::MultiBandDynamicsMode",
          "KestruneCore::KeyedDynamicsMode", "KestruneCore::ChannelBusSendPosition", "KestruneCore::BusMode",
          "KestruneCore::EqualiserBandType", "Kestrune::Core::EqualiserBandDynamicsMode", "KestruneCore::EffectType",
          "KestruneCore::InputPolarity", "Kestrune::Core::ConsoleLimitType", "KestruneCore::SoloBusType",
          "KestruneCore::GangingMode", "KestruneCore::ControlGroupControlMode", "Kestrune::Core::EqDynamicsOrder",
          "Kestrune::Core::AutomixerMode", "Kestrune::Core::MixerType",
          "Kestrune::Core::AutomixerDevice", "Kestrune::Core::ExoV2424CardOperationMode",
          "Kestrune::Core::MadiTransmitMode", "Kestrune::Core::ChannelMode", "EMS::ConsoleMessage",
          "EMS::ConsoleMessage::Parameter", "EMS::ConsoleMessage::AudioPort", "EMS::MeterMessageType", "EMS::EngineMessage",
          "Kestrune::Engine::AutomixerDevice", "Kestrune::Core::RazidUsbLogWriteResult"}) {
        // Puts the name into the failure message, since the expectation reads the same for the
        // whole list.
        SCOPED_TRACE(name);
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType);
    }
    // A name registered once keeps its id when a second console is built.
    const int id = QMetaType::type("KestruneCore::BusMode");
    factory.createConsole(&owner);
    EXPECT_EQ(QMetaType::type("KestruneCore::BusMode"), id);
}

} // namespace
