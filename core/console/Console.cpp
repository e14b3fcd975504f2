/*
 * Keeps together the parts of a running console and hands them out unchanged. The pointers are set
 * at construction and never replaced, so callers may fetch them repeatedly and get the same
 * objects.
 */
#include "core/console/Console.h"

#include "core/io/IPortScanner.h"
#include "core/io/ISenderSocket.h"

namespace KestruneCore {

Console::Console(ISession* session, IConsoleState* consoleState,
                 std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> portScanners,
                 ISpectrumAnalyzer* spectrumAnalyzerLeft, ISpectrumAnalyzer* spectrumAnalyzerRight,
                 std::vector<std::shared_ptr<ISenderSocket>> signalGeneratorSenders, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_consoleState(consoleState)
    , m_portScanners(std::move(portScanners))
    , m_spectrumAnalyzerLeft(spectrumAnalyzerLeft)
    , m_spectrumAnalyzerRight(spectrumAnalyzerRight)
    , m_signalGeneratorSenders(std::move(signalGeneratorSenders))
{
}

Console::~Console()
{
    // Gives up this object's shares, the generator's sockets before the port scanners. Anything
    // still shared elsewhere lives on.
    m_signalGeneratorSenders.clear();
    m_portScanners.clear();
}

ISession* Console::session() const
{
    return m_session;
}

IConsoleState* Console::consoleState() const
{
    return m_consoleState;
}

// Returns a reference to the member, so it must not be used after the console is destroyed; copy
// the vector to keep the scanners longer.
const std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>>& Console::consolePortScanners() const
{
    return m_portScanners;
}

ISpectrumAnalyzer* Console::spectrumAnalyzerLeft() const
{
    return m_spectrumAnalyzerLeft;
}

ISpectrumAnalyzer* Console::spectrumAnalyzerRight() const
{
    return m_spectrumAnalyzerRight;
}

} // namespace KestruneCore
