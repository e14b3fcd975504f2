/*
 * Interface for turning a core spectrum analyzer into a SpectrumAnalyzer facade, so callers depend
 * on neither side's concrete class.
 */
#pragma once

class QObject;

namespace KestruneCore {
class ISpectrumAnalyzer;
}

namespace UserInterface {

class SpectrumAnalyzer;

class ISpectrumAnalyzerFactory
{
public:
    virtual ~ISpectrumAnalyzerFactory() = default;

    virtual SpectrumAnalyzer* createSpectrumAnalyzerFor(KestruneCore::ISpectrumAnalyzer* analyzer,
                                                        QObject* parent) = 0;
};

} // namespace UserInterface
