#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IPortConfigurationFactory;
class IPortScannerFactory;
class ISamplerateSource;
class ISignalGeneratorFactory;
}

namespace KestruneCore {

class IConsole;
class IConsoleState;
class ISessionFactory;
class ISpectrumAnalyzerFactory;

// Builds the console and, through the session factory, the whole session in one call.
class ConsoleFactory : public QObject
{
    Q_OBJECT

public:
    ConsoleFactory(IConsoleState* consoleState, ISessionFactory* sessionFactory,
                   std::shared_ptr<Kestrune::Core::IPortConfigurationFactory> portConfigurationFactory,
                   std::shared_ptr<Kestrune::Core::IPortScannerFactory> portScannerFactory,
                   std::shared_ptr<ISpectrumAnalyzerFactory> spectrumAnalyzerFactory,
                   std::shared_ptr<Kestrune::Core::ISignalGeneratorFactory> signalGeneratorFactory,
                   std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerateSource, QObject* parent = nullptr);
    ~ConsoleFactory() override;

    // The session, both analysers and the console itself are children of the parent. The
    // results of the factories called are passed on as they come, null or not.
    IConsole* createConsole(QObject* parent);
    // Done by createConsole; public for code that queues core signals without a console built.
    static void registerMetaTypes();

private:

    IConsoleState* const m_consoleState;
    ISessionFactory* const m_sessionFactory;
    std::shared_ptr<Kestrune::Core::IPortConfigurationFactory> m_portConfigurationFactory;
    std::shared_ptr<Kestrune::Core::IPortScannerFactory> m_portScannerFactory;
    std::shared_ptr<ISpectrumAnalyzerFactory> m_spectrumAnalyzerFactory;
    std::shared_ptr<Kestrune::Core::ISignalGeneratorFactory> m_signalGeneratorFactory;
    std::shared_ptr<Kestrune::Core::ISamplerateSource> m_samplerateSource;
};

} // namespace KestruneCore
