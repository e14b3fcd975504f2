/*
 * Adapts one core equaliser band to the interface the band model lists. Without a band it reads 0
 * for gain and frequency and ignores writes.
 */
#include "ui/strip/GraphicEqBand.h"

#include "common/BatchedConnection.h"
#include "core/processing/IGraphicEqualiserBand.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

GraphicEqBand::GraphicEqBand(Kestrune::Core::IGraphicEqualiserBand* band, QObject* parent)
    : IGraphicEqBand(parent)
    , m_band(band)
{
    // Relays into the base class signal, the one GraphicEqBandModel listens to.
    if (m_band)
        BatchedConnection::connect(m_band, &Kestrune::Core::IGraphicEqualiserBand::gainChanged, this,
                                   &IGraphicEqBand::gainChanged);
}

float GraphicEqBand::frequency() const
{
    return m_band ? m_band->frequency() : 0.0f;
}

float GraphicEqBand::gain() const
{
    return m_band ? m_band->gain() : 0.0f;
}

// Emits nothing here; gainChanged comes back from the core.
void GraphicEqBand::setGain(float gain)
{
    if (m_band)
        m_band->setGain(gain);
}

void GraphicEqBand::onFaderTouched(bool)
{
}

void GraphicEqBand::setExcludeFromGang(bool excluded)
{
    if (m_band)
        m_band->setExludedFromGang(excluded);
}

} // namespace UserInterface
