/*
 * Adapts a core tube block with a whole-number bias to a UI that edits it as a fraction. Bias
 * reads come from m_shownBias, while the other values pass straight through to the core.
 */
#include "ui/strip/Valvora.h"

#include "core/processing/IValvora.h"

#include <algorithm>
#include <cmath>

namespace UserInterface {

Valvora::Valvora(KestruneCore::IValvora* valvora, StereoMeter* meter, QObject* parent)
    : QObject(parent)
    , m_valvora(valvora)
    , m_meter(meter)
    , m_shownBias(static_cast<float>(valvora->bias()))
{
    // Connected before the factory forwards biasChanged, so the shown bias is settled
    // when the scene re-reads it.
    connect(m_valvora, &KestruneCore::IValvora::biasChanged, this, &Valvora::followCoreBias);
}

bool Valvora::enabled() const
{
    return m_valvora->enabled();
}

void Valvora::setEnabled(bool enabled)
{
    m_valvora->setEnabled(enabled);
}

float Valvora::bias() const
{
    return m_shownBias;
}

void Valvora::setBias(float bias)
{
    if (bias == m_shownBias)
        return;
    // Stored before the core is written, so a biasChanged raised during that write is compared
    // with the new value in followCoreBias.
    m_shownBias = std::clamp(bias, MinimumBias, MaximumBias);
    m_valvora->setBias(static_cast<int>(std::lround(bias)));
    // Emitted here because a move from 2.6 to 2.8 rounds to 3 both times and gives the core no new
    // value to announce.
    emit biasChanged();
}

void Valvora::followCoreBias(int coreBias)
{
    // With 2.6 shown, a core bias of 3 equals the rounded value and the fraction stays; a core
    // bias of 5 replaces it with 5.0.
    if (std::lround(m_shownBias) != coreBias)
        m_shownBias = static_cast<float>(coreBias);
}

float Valvora::drive() const
{
    return m_valvora->drive();
}

void Valvora::setDrive(float drive)
{
    m_valvora->setDrive(drive);
}

StereoMeter* Valvora::meter() const
{
    return m_meter;
}

bool Valvora::safeEnabled() const
{
    return m_valvora->safeEnabled();
}

void Valvora::enableSafe(bool enabled)
{
    m_valvora->enableSafe(enabled);
}

} // namespace UserInterface
