/*
 * Declares the factory that turns a core console into an interface console, using part factories
 * and settings supplied by its creator.
 */
#pragma once

#include <QObject>

namespace KestruneCore {
class IConsole;
}

namespace Kestrune::UI {
class IConsoleSettings;
}

namespace UserInterface {

class Console;
class IConsoleBanksFactory;
class ISessionFactory;
class ISpectrumAnalyzerFactory;

// Builds the interface console for the core console, once, with everything it holds.
class ConsoleFactory : public QObject
{
    Q_OBJECT

public:
    ConsoleFactory(ISessionFactory* sessionFactory, IConsoleBanksFactory* banksFactory,
                   ISpectrumAnalyzerFactory* spectrumAnalyzerFactory, Kestrune::UI::IConsoleSettings* settings,
                   QObject* parent = nullptr);

    Console* createConsoleFor(KestruneCore::IConsole* core, QObject* parent);

private:
    // The factory does not delete these four, so they must stay alive for every createConsoleFor
    // call; the settings must also outlive the consoles, which keep the pointer.
    ISessionFactory* m_sessionFactory;
    IConsoleBanksFactory* m_banksFactory;
    ISpectrumAnalyzerFactory* m_spectrumAnalyzerFactory;
    Kestrune::UI::IConsoleSettings* m_settings;
};

} // namespace UserInterface
