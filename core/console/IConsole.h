#pragma once

#include <QtPlugin>

#include <memory>
#include <vector>

namespace Kestrune::Core {
class IPortScanner;
}

namespace KestruneCore {

class IConsoleState;
class ISession;
class ISpectrumAnalyzer;

// The root of the core model as the other parts of the program reach it.
class IConsole
{
public:
    virtual ~IConsole() = default;

    virtual ISession* session() const = 0;
    virtual IConsoleState* consoleState() const = 0;
    virtual const std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>>& consolePortScanners() const = 0;
    virtual ISpectrumAnalyzer* spectrumAnalyzerLeft() const = 0;
    virtual ISpectrumAnalyzer* spectrumAnalyzerRight() const = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IConsole, "IConsole")
