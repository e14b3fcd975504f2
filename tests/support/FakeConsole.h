#pragma once

#include "core/console/IConsole.h"

#include <memory>
#include <vector>

// A console that is only its session and its port scanners, as the test hands them over.
struct FakeConsole : KestruneCore::IConsole
{
    KestruneCore::ISession* session() const override { return sessionObject; }
    KestruneCore::IConsoleState* consoleState() const override { return nullptr; }
    const std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>>& consolePortScanners() const override
    {
        return scanners;
    }
    KestruneCore::ISpectrumAnalyzer* spectrumAnalyzerLeft() const override { return nullptr; }
    KestruneCore::ISpectrumAnalyzer* spectrumAnalyzerRight() const override { return nullptr; }

    KestruneCore::ISession* sessionObject = nullptr;
    std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners;
};
