/*
 * Builds the analyser model together with one meter per band, in the order in which the core lists
 * its meters.
 */
#include "ui/strip/SpectrumAnalyzerFactory.h"

#include "core/console/ISpectrumAnalyzer.h"
#include "core/console/IMeter.h"
#include "ui/strip/IMeterFactory.h"
#include "ui/strip/Meter.h"
#include "ui/strip/SpectrumAnalyzer.h"

namespace UserInterface {

SpectrumAnalyzerFactory::SpectrumAnalyzerFactory(IMeterFactory* meterFactory)
    : m_meterFactory(meterFactory)
{
}

SpectrumAnalyzer* SpectrumAnalyzerFactory::createSpectrumAnalyzerFor(KestruneCore::ISpectrumAnalyzer* analyzer,
                                                                     QObject* parent)
{
    QList<IMeter*> bands;
    // Without a core analyser the caller still gets a model, with no rows.
    if (analyzer) {
        const QList<std::weak_ptr<KestruneCore::IMeter>> meters = analyzer->meters();
        // The meters receive the same parent as the model, so they are not the model's children.
        for (const std::weak_ptr<KestruneCore::IMeter>& meter : meters)
            bands << m_meterFactory->createMeter(meter, parent);
    }
    return new SpectrumAnalyzer(analyzer, bands, parent);
}

} // namespace UserInterface
