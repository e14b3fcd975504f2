/*
 * Fronts a core equaliser for the scene: the switch, the recall safe and the reset go to the core,
 * while the pass band, the bands and the output are stored pointers handed back unchanged. The
 * setters emit nothing; the factory connects the core's signals to this object's.
 */
#include "ui/strip/Equaliser.h"

#include "core/processing/IEqualiser.h"

namespace UserInterface {

// Takes its parts ready-made and does not reparent them.
Equaliser::Equaliser(KestruneCore::IEqualiser* equaliser, Passband* passband, EqualiserBands* bands,
                     AudioSource* outputSignals, QObject* parent)
    : QObject(parent)
    , m_equaliser(equaliser)
    , m_passband(passband)
    , m_bands(bands)
    , m_outputSignals(outputSignals)
{
}

Passband* Equaliser::passband() const
{
    return m_passband;
}

EqualiserBands* Equaliser::bands() const
{
    return m_bands;
}

AudioSource* Equaliser::outputSignals() const
{
    return m_outputSignals;
}

bool Equaliser::enabled() const
{
    return m_equaliser->enabled();
}

void Equaliser::setEnabled(bool enabled)
{
    m_equaliser->setEnabled(enabled);
}

bool Equaliser::safeEnabled() const
{
    return m_equaliser->safeEnabled();
}

void Equaliser::enableSafe(bool enabled)
{
    m_equaliser->enableSafe(enabled);
}

void Equaliser::reset()
{
    m_equaliser->flatten();
}

} // namespace UserInterface
