#pragma once

#include <QtGlobal>

class QObject;

namespace KestruneCore {

class ISpectrumAnalyzer;

class ISpectrumAnalyzerFactory
{
public:
    virtual ~ISpectrumAnalyzerFactory() = default;

    // The analyser number picks its engine addresses; the parent owns the analyser.
    virtual ISpectrumAnalyzer* createSpectrumAnalyzer(quint16 analyzerNumber, QObject* parent) = 0;
};

} // namespace KestruneCore
