/*
 * Translates between one core equaliser band and the types the scene uses. Getters read the core
 * at each call, and nothing but the two pointers is kept. Setters reach the core by two routes:
 * name, gain, frequency, Q and shape through the band's own setters, the dynamics values through
 * its property objects with a force flag and a change reason. No method here emits a change
 * signal; the factory connects the core's signals to this object.
 */
#include "ui/strip/EqualiserBand.h"

#include "core/processing/IEqualiserBand.h"

namespace UserInterface {

namespace {

using Kestrune::Common::ValueChangeReason;
using KestruneCore::EqualiserBandType;

// Dynamic-EQ writes from the scene: never forced, so an unchanged value stays quiet.
constexpr bool NotForced = false;

} // namespace

EqualiserBand::EqualiserBand(KestruneCore::IEqualiserBand* band, IMeter* gainReductionMeter, QObject* parent)
    : QObject(parent)
    , m_band(band)
    , m_gainReductionMeter(gainReductionMeter)
{
}

QString EqualiserBand::name() const
{
    return m_band->name();
}

void EqualiserBand::setName(const QString& name)
{
    m_band->setName(name);
}

double EqualiserBand::gain() const
{
    return m_band->gain();
}

void EqualiserBand::setGain(double gain)
{
    // Narrowed to float before the call, so finer digits are lost: 0.1 arrives as about
    // 0.100000001.
    m_band->setGain(static_cast<float>(gain));
}

int EqualiserBand::frequency() const
{
    return m_band->frequency();
}

void EqualiserBand::setFrequency(int frequency)
{
    m_band->setFrequency(frequency);
}

double EqualiserBand::QValue() const
{
    return m_band->getQValue();
}

void EqualiserBand::setQValue(double qValue)
{
    m_band->setQValue(static_cast<float>(qValue));
}

EqualiserBand::EqualiserBandShape EqualiserBand::shape() const
{
    // Only the two shelves are named, so any other core type shows as a bell.
    switch (m_band->bandType()) {
    case EqualiserBandType::LowShelf:
        return LowShelf;
    case EqualiserBandType::HighShelf:
        return HighShelf;
    default:
        return BellCurve;
    }
}

void EqualiserBand::setShape(EqualiserBandShape shape)
{
    // The shapes are mapped by name, so their numbers need not match the core's. Without a default
    // case, a number outside the enum leaves the band untouched.
    switch (shape) {
    case BellCurve:
        m_band->setBandType(EqualiserBandType::Bell);
        break;
    case LowShelf:
        m_band->setBandType(EqualiserBandType::LowShelf);
        break;
    case HighShelf:
        m_band->setBandType(EqualiserBandType::HighShelf);
        break;
    }
}

QString EqualiserBand::shapeName() const
{
    // Asks the virtual shape() rather than the core, so a subclass that overrides the shape gets
    // the fitting name too.
    switch (shape()) {
    case LowShelf:
        return tr("L. Shelf");
    case HighShelf:
        return tr("H. Shelf");
    default:
        return tr("Bell");
    }
}

bool EqualiserBand::dynamicsEnabled() const
{
    return m_band->dynamicsEnabled();
}

void EqualiserBand::setDynamicsEnabled(bool enabled)
{
    m_band->dynamicsEnabledProperty.setValue(enabled, NotForced, ValueChangeReason::Direct);
}

EqualiserBand::BandDynamicsMode EqualiserBand::dynamicsMode() const
{
    // The number is carried over unchecked, so both enums have to agree on their values: 1 in the
    // core reads as Under.
    return static_cast<BandDynamicsMode>(m_band->dynamicsMode());
}

void EqualiserBand::setDynamicsMode(BandDynamicsMode mode)
{
    m_band->dynamicsModeProperty.setValue(static_cast<Kestrune::Core::EqualiserBandDynamicsMode>(mode), NotForced,
                                          ValueChangeReason::Direct);
}

float EqualiserBand::dynamicsThreshold() const
{
    return m_band->dynamicsThreshold();
}

void EqualiserBand::setDynamicsThreshold(float threshold)
{
    m_band->dynamicsThresholdProperty.setValue(threshold, NotForced, ValueChangeReason::Direct);
}

float EqualiserBand::dynamicsRatio() const
{
    return m_band->dynamicsRatio();
}

void EqualiserBand::setDynamicsRatio(float ratio)
{
    m_band->dynamicsRatioProperty.setValue(ratio, NotForced, ValueChangeReason::Direct);
}

float EqualiserBand::dynamicsAttack() const
{
    return m_band->dynamicsAttack();
}

void EqualiserBand::setDynamicsAttack(float attack)
{
    m_band->dynamicsAttackProperty.setValue(attack, NotForced, ValueChangeReason::Direct);
}

float EqualiserBand::dynamicsRelease() const
{
    return m_band->dynamicsRelease();
}

void EqualiserBand::setDynamicsRelease(float release)
{
    m_band->dynamicsReleaseProperty.setValue(release, NotForced, ValueChangeReason::Direct);
}

IMeter* EqualiserBand::gainReductionMeter() const
{
    return m_gainReductionMeter;
}

} // namespace UserInterface
