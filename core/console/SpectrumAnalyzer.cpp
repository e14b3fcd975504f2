/*
 * Owns the band meters and the source socket of one analyser and lends them out without sharing
 * ownership.
 */
#include "core/console/SpectrumAnalyzer.h"

#include "core/console/IMeter.h"
#include "core/io/IReceiverSocket.h"

namespace KestruneCore {

SpectrumAnalyzer::SpectrumAnalyzer(QList<std::shared_ptr<IMeter>> bandMeters,
                                   std::shared_ptr<IReceiverSocket> sourceSocket, QObject* parent)
    : ISpectrumAnalyzer(parent)
    , m_bandMeters(std::move(bandMeters))
    , m_sourceSocket(std::move(sourceSocket))
{
}

SpectrumAnalyzer::~SpectrumAnalyzer() = default;

QList<std::weak_ptr<IMeter>> SpectrumAnalyzer::meters() const
{
    QList<std::weak_ptr<IMeter>> meters;
    meters.reserve(m_bandMeters.size());
    // Converting to weak pointers keeps callers from prolonging a meter's life; the order stays
    // that of the constructor's list.
    for (const auto& meter : m_bandMeters)
        meters.append(meter);
    return meters;
}

IReceiverSocket* SpectrumAnalyzer::receiverSocket() const
{
    // The raw pointer may be null if none was supplied, and must not be deleted by the caller.
    return m_sourceSocket.get();
}

} // namespace KestruneCore
