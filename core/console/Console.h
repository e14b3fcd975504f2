#pragma once

#include "core/console/IConsole.h"

#include <QObject>

namespace KestruneCore {

class ISenderSocket;

// Holds the open session, the console-wide state, the port scanners and the two spectrum
// analysers. The session and the analysers belong to the QObject parent given at construction.
class Console : public QObject, public IConsole
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IConsole)

public:
    Console(ISession* session, IConsoleState* consoleState,
            std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> portScanners,
            ISpectrumAnalyzer* spectrumAnalyzerLeft, ISpectrumAnalyzer* spectrumAnalyzerRight,
            std::vector<std::shared_ptr<ISenderSocket>> signalGeneratorSenders, QObject* parent);
    ~Console() override;

    ISession* session() const override;
    IConsoleState* consoleState() const override;
    const std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>>& consolePortScanners() const override;
    ISpectrumAnalyzer* spectrumAnalyzerLeft() const override;
    ISpectrumAnalyzer* spectrumAnalyzerRight() const override;

private:
    ISession* const m_session;
    IConsoleState* const m_consoleState;
    std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> m_portScanners;
    ISpectrumAnalyzer* const m_spectrumAnalyzerLeft;
    ISpectrumAnalyzer* const m_spectrumAnalyzerRight;
    // Read by nobody: held so that the signal generator's sockets live as long as the console.
    std::vector<std::shared_ptr<ISenderSocket>> m_signalGeneratorSenders;
};

} // namespace KestruneCore
