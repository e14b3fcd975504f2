/*
 * Assembles the interface console: the session, the bank list and the two analysers come from
 * their factories and are handed to the new Console. The caller's parent is passed on for all five
 * objects, so the console is not made the parent of its parts.
 */
#include "ui/layout/ConsoleFactory.h"

#include "core/console/IConsole.h"
#include "ui/layout/Console.h"
#include "ui/layout/IConsoleBanksFactory.h"
#include "ui/session/ISessionFactory.h"
#include "ui/strip/ISpectrumAnalyzerFactory.h"

namespace UserInterface {

ConsoleFactory::ConsoleFactory(ISessionFactory* sessionFactory, IConsoleBanksFactory* banksFactory,
                               ISpectrumAnalyzerFactory* spectrumAnalyzerFactory,
                               Kestrune::UI::IConsoleSettings* settings, QObject* parent)
    : QObject(parent)
    , m_sessionFactory(sessionFactory)
    , m_banksFactory(banksFactory)
    , m_spectrumAnalyzerFactory(spectrumAnalyzerFactory)
    , m_settings(settings)
{
}

// The core console must not be null, since its session and analysers are read at once. Each call
// builds a new set; nothing is cached.
Console* ConsoleFactory::createConsoleFor(KestruneCore::IConsole* core, QObject* parent)
{
    Session* session = m_sessionFactory->createSessionFor(core->session(), parent);
    ConsoleBanks* banks = m_banksFactory->createConsoleBanks(parent);
    SpectrumAnalyzer* left = m_spectrumAnalyzerFactory->createSpectrumAnalyzerFor(core->spectrumAnalyzerLeft(), parent);
    SpectrumAnalyzer* right =
        m_spectrumAnalyzerFactory->createSpectrumAnalyzerFor(core->spectrumAnalyzerRight(), parent);
    return new Console(core, session, banks, left, right, m_settings, parent);
}

} // namespace UserInterface
