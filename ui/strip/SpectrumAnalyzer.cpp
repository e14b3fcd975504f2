/*
 * Lists the band meters of an analyser and routes a sender to the analyser's input. The meters are
 * fixed at construction; only the source can change afterwards.
 */
#include "ui/strip/SpectrumAnalyzer.h"

#include "core/console/ISpectrumAnalyzer.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

namespace UserInterface {

SpectrumAnalyzer::SpectrumAnalyzer(KestruneCore::ISpectrumAnalyzer* analyzer, const QList<IMeter*>& bandMeters,
                                   QObject* parent)
    : QAbstractListModel(parent)
    , m_analyzer(analyzer)
    , m_bandMeters(bandMeters)
{
}

SenderSocket* SpectrumAnalyzer::source() const
{
    return m_source;
}

void SpectrumAnalyzer::setSource(SenderSocket* source)
{
    // Remembered before the routing checks, so source() returns it even when there is no input to
    // route.
    m_source = source;
    KestruneCore::IReceiverSocket* input = m_analyzer ? m_analyzer->receiverSocket() : nullptr;
    if (!input)
        return;
    const std::weak_ptr<KestruneCore::ISenderSocket> wanted =
        source ? source->coreSocket() : std::weak_ptr<KestruneCore::ISenderSocket>();
    // Weak pointers cannot be compared directly, so both are locked first. An empty and an expired
    // one both lock to null, so clearing an input that has no source ends here without a signal.
    if (wanted.lock() == input->routedSocket().lock())
        return;
    input->setAudioSource(wanted);
    emit sourceChanged();
}

int SpectrumAnalyzer::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_bandMeters.size();
}

QVariant SpectrumAnalyzer::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return QVariant::fromValue(itemAt(index.row()));
}

// An index out of range gives null, which RtaSpectrumAnalyserModel relies on when it reads a
// missing band as 0.
IMeter* SpectrumAnalyzer::itemAt(int index) const
{
    return index >= 0 && index < m_bandMeters.size() ? m_bandMeters.at(index) : nullptr;
}

} // namespace UserInterface
