/*
 * Keeps the settings of one equaliser band and decides which type changes it accepts. Gain,
 * frequency, Q and the dynamics values sit in inherited properties, whereas the name and the type
 * are held in members of this class. The set methods write with the Direct reason, while copy and
 * flatten give reasons of their own, so that observers can tell the cause of a change. A change of
 * type triggers a new clamp of the Q, which is why copy and setDefaults write the type before the
 * Q.
 */
#include "core/processing/EqualiserBand.h"

#include "core/processing/BlockLoadScope.h"

#include <algorithm>

namespace KestruneCore {

namespace {

using Kestrune::Common::ValueChangeReason;
namespace Limits = Kestrune::Core::Limits::EqualiserBand;

struct BandDefaults
{
    const char* name;
    int frequency;
};

// Indexed by band number, so the order of the entries is part of their meaning.
constexpr BandDefaults DefaultsByBand[] = {{"A", 100}, {"B", 300}, {"C", 1600}, {"D", 6300}};
constexpr BandDefaults DefaultsBeyond{"E", 10000};

const BandDefaults& defaultsOf(quint8 bandNumber)
{
    // Band 2 gives "C" and 1600; band 4, the first past the table, gives "E" and 10000, as does
    // each higher number.
    return bandNumber < std::size(DefaultsByBand) ? DefaultsByBand[bandNumber] : DefaultsBeyond;
}

} // namespace

// Until setDefaults runs, the band has an empty name and the type Bell. The list of allowed types
// is fixed here for the life of the band.
EqualiserBand::EqualiserBand(IConsoleState* consoleState, const Common::OscAddress& address, quint16 engineChannelId,
                             quint16 channelNumber, ChannelType channelType, quint8 bandNumber,
                             const std::shared_ptr<IMeter>& gainReductionMeter,
                             std::vector<EqualiserBandType> allowedTypes, QObject* parent)
    : IEqualiserBand(consoleState, blockLoadScope(channelType), parent)
    , m_address(address)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_bandNumber(bandNumber)
    , m_gainReductionMeter(gainReductionMeter)
    , m_allowedTypes(std::move(allowedTypes))
{
    // Direct: the Q is in range again before anyone else hears of the new type.
    connect(this, &IEqualiserBand::bandTypeChanged, this, &EqualiserBand::reclampQValue, Qt::DirectConnection);
}

QString EqualiserBand::defaultName(quint8 bandNumber)
{
    return QString::fromLatin1(defaultsOf(bandNumber).name);
}

int EqualiserBand::defaultFrequency(quint8 bandNumber)
{
    return defaultsOf(bandNumber).frequency;
}

int EqualiserBand::defaultFrequency() const
{
    return defaultFrequency(m_bandNumber);
}

quint16 EqualiserBand::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 EqualiserBand::channelNumber() const
{
    return m_channelNumber;
}

ChannelType EqualiserBand::channelType() const
{
    return m_channelType;
}

quint8 EqualiserBand::bandNumber() const
{
    return m_bandNumber;
}

void EqualiserBand::setName(const QString& name)
{
    storeName(name);
}

void EqualiserBand::storeName(const QString& name)
{
    // copy and setDefaults come through here too, so while updates are forced even an equal name
    // is announced again.
    if (name == m_name && !forceUpdate())
        return;
    // Stored before the signal goes out: nameChanged carries no value, so a listener has to read
    // name() to learn the new one.
    m_name = name;
    emit nameChanged();
}

void EqualiserBand::setGain(float gain)
{
    gainProperty.setValue(gain, forceUpdate(), ValueChangeReason::Direct);
}

void EqualiserBand::setFrequency(int frequency)
{
    frequencyProperty.setValue(frequency, forceUpdate(), ValueChangeReason::Direct);
}

void EqualiserBand::setQValue(float qValue)
{
    qValueProperty.setValue(qValue, forceUpdate(), ValueChangeReason::Direct);
}

void EqualiserBand::setBandType(EqualiserBandType type)
{
    bandTypeProperty.setValue(type, forceUpdate(), ValueChangeReason::Direct);
}

// Works by writing the current Q back to its own property, which then applies the limits that hold
// for the new type. It runs inside the type's change signal, so m_bandType must already be set by
// then.
void EqualiserBand::reclampQValue()
{
    qValueProperty.setValue(qValueProperty.value(), false, ValueChangeReason::Direct);
}

std::shared_ptr<IMeter> EqualiserBand::gainReductionMeter() const
{
    return m_gainReductionMeter;
}

// Type, name and dynamics stay.
void EqualiserBand::flatten()
{
    // The frequency goes back to the default of this band's own number, so band 1 returns to 300
    // Hz. Updates are not forced here, whatever forceUpdate() says.
    gainProperty.setValue(Limits::Gain::Default, false, ValueChangeReason::Defaults);
    qValueProperty.setValue(Limits::QValue::Default, false, ValueChangeReason::Defaults);
    frequencyProperty.setValue(defaultFrequency(), false, ValueChangeReason::Defaults);
}

// The type goes before the Q, so that the Q is clamped under the copied type; the dynamics
// switch asks the console limits as on every write.
void EqualiserBand::copy(const Kestrune::Core::ICopyableEqualiserBand& source)
{
    // A band copied onto itself is left alone, and no signal is sent even while updates are
    // forced.
    if (&source == static_cast<const Kestrune::Core::ICopyableEqualiserBand*>(this))
        return;
    storeName(source.name());
    // Calls the setter directly and then notifies with the type now held, not with the one asked
    // for. If LowShelf is copied to band 1, which allows only Bell, the setter returns true
    // without storing it, and observers are told Bell with the reason Copy. Equal types are
    // skipped here, even while updates are forced.
    if (source.bandType() != m_bandType && bandTypePropertySetter(source.bandType()))
        bandTypeProperty.notifyObservers(bandTypePropertyGetter(), ValueChangeReason::Copy);
    gainProperty.setValue(source.gain(), false, ValueChangeReason::Copy);
    frequencyProperty.setValue(source.frequency(), false, ValueChangeReason::Copy);
    qValueProperty.setValue(source.getQValue(), false, ValueChangeReason::Copy);
    dynamicsEnabledProperty.setValue(source.dynamicsEnabled(), false, ValueChangeReason::Copy);
    dynamicsModeProperty.setValue(source.dynamicsMode(), false, ValueChangeReason::Copy);
    dynamicsThresholdProperty.setValue(source.dynamicsThreshold(), false, ValueChangeReason::Copy);
    dynamicsRatioProperty.setValue(source.dynamicsRatio(), false, ValueChangeReason::Copy);
    dynamicsAttackProperty.setValue(source.dynamicsAttack(), false, ValueChangeReason::Copy);
    dynamicsReleaseProperty.setValue(source.dynamicsRelease(), false, ValueChangeReason::Copy);
}

EqualiserBandType EqualiserBand::bandTypePropertyGetter() const
{
    return m_bandType;
}

// A type the band does not allow is not stored, yet reported as a change, so that the
// caller hears the type the band still has.
bool EqualiserBand::bandTypePropertySetter(const EqualiserBandType& type)
{
    // While updates are forced, an equal type goes on to the check below and is reported as
    // changed.
    if (type == m_bandType && !forceUpdate())
        return false;
    if (std::find(m_allowedTypes.begin(), m_allowedTypes.end(), type) == m_allowedTypes.end())
        return true;
    m_bandType = type;
    return true;
}

QString EqualiserBand::name() const
{
    return m_name;
}

float EqualiserBand::gain() const
{
    return gainProperty.value();
}

int EqualiserBand::frequency() const
{
    return frequencyProperty.value();
}

float EqualiserBand::getQValue() const
{
    return qValueProperty.value();
}

EqualiserBandType EqualiserBand::bandType() const
{
    return bandTypeProperty.value();
}

bool EqualiserBand::dynamicsEnabled() const
{
    return dynamicsEnabledProperty.value();
}

Kestrune::Core::EqualiserBandDynamicsMode EqualiserBand::dynamicsMode() const
{
    return dynamicsModeProperty.value();
}

float EqualiserBand::dynamicsThreshold() const
{
    return dynamicsThresholdProperty.value();
}

float EqualiserBand::dynamicsRatio() const
{
    return dynamicsRatioProperty.value();
}

float EqualiserBand::dynamicsAttack() const
{
    return dynamicsAttackProperty.value();
}

float EqualiserBand::dynamicsRelease() const
{
    return dynamicsReleaseProperty.value();
}

Common::OscAddress EqualiserBand::address() const
{
    return m_address;
}

// Writing the dynamics off hands back a slot the band may hold.
void EqualiserBand::setDefaults()
{
    IEqualiserBand::setDefaults();
    storeName(defaultName(m_bandNumber));
    frequencyProperty.setValue(defaultFrequency(), false, ValueChangeReason::Defaults);
    // The lists that EqualiserBandFactory gives to bands 0 to 3 all contain Bell. Beyond them the
    // list is empty and this write is refused, yet the band still ends up as Bell, since it
    // started as one and could take no other type. Unlike the writes around it, this one passes
    // forceUpdate() on.
    setBandType(EqualiserBandType::Bell);
    gainProperty.setValue(Limits::Gain::Default, false, ValueChangeReason::Defaults);
    // Written after the type, so that the default Q is held against the range for Bell and not for
    // an earlier shelf.
    qValueProperty.setValue(Limits::QValue::Default, false, ValueChangeReason::Defaults);
    dynamicsEnabledProperty.setValue(false, false, ValueChangeReason::Defaults);
    dynamicsModeProperty.setValue(Kestrune::Core::EqualiserBandDynamicsMode::Under, false, ValueChangeReason::Defaults);
    dynamicsThresholdProperty.setValue(Limits::Threshold::Default, false, ValueChangeReason::Defaults);
    dynamicsRatioProperty.setValue(Limits::Ratio::Default, false, ValueChangeReason::Defaults);
    dynamicsAttackProperty.setValue(Limits::Attack::Default, false, ValueChangeReason::Defaults);
    dynamicsReleaseProperty.setValue(Limits::Release::Default, false, ValueChangeReason::Defaults);
}

} // namespace KestruneCore
