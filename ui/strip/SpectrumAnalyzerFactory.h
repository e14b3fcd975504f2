/*
 * Declares the factory for analyser models; it borrows the meter factory, which must still exist
 * whenever a model is created.
 */
#pragma once

#include "ui/strip/ISpectrumAnalyzerFactory.h"

namespace UserInterface {

class IMeterFactory;

class SpectrumAnalyzerFactory : public ISpectrumAnalyzerFactory
{
public:
    explicit SpectrumAnalyzerFactory(IMeterFactory* meterFactory);

    SpectrumAnalyzer* createSpectrumAnalyzerFor(KestruneCore::ISpectrumAnalyzer* analyzer, QObject* parent) override;

private:
    IMeterFactory* m_meterFactory;
};

} // namespace UserInterface
