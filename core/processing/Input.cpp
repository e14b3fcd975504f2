/*
 * Holds the input settings of one channel and applies the rules between them. Setters, copy, gain
 * tracking and reset all write through properties, with a reason that tells observers where a
 * change came from: Direct, Copy or Gang. Polarity differs in that its value sits in a member
 * here, because accepting a one-leg reversal depends on the stereo mode. setStereoMode must
 * therefore have set Stereo before a one-leg reversal, or a copy of width and balance, can take
 * effect.
 */
#include "core/processing/Input.h"

#include "common/ClampToRange.h"
#include "core/console/InputCopyScope.h"
#include "core/processing/BlockLoadScope.h"

namespace KestruneCore {

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelMode;

namespace {

// The two reversals that treat left and right differently, which needs a stereo signal to make
// sense.
bool isOneLeg(InputPolarity polarity)
{
    return polarity == InputPolarity::LeftReversed || polarity == InputPolarity::RightReversed;
}

} // namespace

Input::Input(quint16 engineChannelId, quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
             const Common::OscAddress& address, const std::shared_ptr<IStereoMeter>& meter, QObject* parent)
    : IInput(consoleState, blockLoadScope(channelType), parent)
    , m_engineChannelId(engineChannelId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_address(address)
    , m_meter(meter)
{
}

quint16 Input::engineChannelId() const
{
    return m_engineChannelId;
}

quint16 Input::channelNumber() const
{
    return m_channelNumber;
}

ChannelType Input::channelType() const
{
    return m_channelType;
}

// One-leg reversal never survives outside stereo.
void Input::setStereoMode(ChannelMode mode)
{
    m_stereoMode = mode;
    // NotReversed is accepted in every mode, so this write cannot be refused. The dropped reversal
    // is not remembered: going back to stereo leaves the polarity at NotReversed.
    if (mode != ChannelMode::Stereo && isOneLeg(m_polarity))
        polarityProperty.setValue(InputPolarity::NotReversed, false, ValueChangeReason::Direct);
}

void Input::setGainTrackingEnabled(bool enabled)
{
    gainTrackingEnabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void Input::setTrim(float trim)
{
    trimProperty.setValue(trim, forceUpdate(), ValueChangeReason::Direct);
}

void Input::setDelay(float delay)
{
    delayProperty.setValue(delay, forceUpdate(), ValueChangeReason::Direct);
}

void Input::setDelayEnabled(bool enabled)
{
    delayEnabledProperty.setValue(enabled, forceUpdate(), ValueChangeReason::Direct);
}

void Input::setBalance(float balance)
{
    balanceProperty.setValue(balance, forceUpdate(), ValueChangeReason::Direct);
}

void Input::setWidth(float width)
{
    widthProperty.setValue(width, forceUpdate(), ValueChangeReason::Direct);
}

void Input::setPolarity(InputPolarity polarity)
{
    // Relies on the enumerators running from NotReversed to RightReversed. A number above the
    // range becomes RightReversed, which a mono input then refuses like any other one-leg request.
    const auto clamped = static_cast<InputPolarity>(Kestrune::Common::clampToRange(
        static_cast<int>(polarity), static_cast<int>(InputPolarity::NotReversed),
        static_cast<int>(InputPolarity::RightReversed)));
    writePolarity(clamped, forceUpdate(), ValueChangeReason::Direct);
}

void Input::writePolarity(InputPolarity polarity, bool announce, ValueChangeReason reason)
{
    // A true result asks for an announcement and does not prove that the value was stored. On a
    // mono input at NotReversed, a LeftReversed request gets true here, and observers are then
    // told NotReversed.
    if (polarity != m_polarity && polarityProperty.accessor().set(polarity))
        announce = true;
    // Reads the value back instead of passing the argument on, since the two differ after a
    // refusal.
    if (announce)
        polarityProperty.notifyObservers(polarityProperty.value(), reason);
}

std::shared_ptr<IStereoMeter> Input::meter() const
{
    return m_meter;
}

void Input::copy(const Kestrune::Core::ICopyableInput& source, const Kestrune::Core::InputCopyScope& scope)
{
    // Copying an input onto itself ends here, before anything is written or announced.
    if (&source == static_cast<const Kestrune::Core::ICopyableInput*>(this))
        return;
    if (scope.trim())
        trimProperty.setValue(source.trim(), false, ValueChangeReason::Copy);
    // The target's own stereo mode decides: a LeftReversed source copied onto a mono input leaves
    // the target's polarity as it was and announces it again.
    if (scope.polarity())
        writePolarity(source.polarity(), false, ValueChangeReason::Copy);
    if (scope.delay())
        delayProperty.setValue(source.delay(), false, ValueChangeReason::Copy);
    if (scope.delayEnabled())
        delayEnabledProperty.setValue(source.delayEnabled(), false, ValueChangeReason::Copy);
    if (scope.inputTracking())
        gainTrackingEnabledProperty.setValue(source.gainTrackingEnabled(), false, ValueChangeReason::Copy);
    // Width and balance mean nothing on a mono input.
    if (m_stereoMode != ChannelMode::Stereo)
        return;
    // Reached only when this input is stereo; the mode of the source is not asked.
    if (scope.width())
        widthProperty.setValue(source.width(), false, ValueChangeReason::Copy);
    if (scope.balance())
        balanceProperty.setValue(source.balance(), false, ValueChangeReason::Copy);
}

// The trim moves against the analogue gain so that the level stays where it was.
void Input::trackedGainChanged(float gainDelta)
{
    if (!gainTrackingEnabledProperty.value())
        return;
    // With a trim of 2 and a gain change of +3 the trim is asked to go to -1. Each call starts
    // from the present trim, so successive changes add up.
    trimProperty.setValue(trimProperty.value() - gainDelta, false, ValueChangeReason::Gang);
}

// A refused one-leg request stores nothing but still reports true, so that the property
// re-announces the current polarity and a view that showed the request is set back.
bool Input::inputPolarityPropertySetter(const InputPolarity& polarity)
{
    // Comes before the one-leg test, so that a repeated value reports false and causes no
    // announcement of its own.
    if (polarity == m_polarity)
        return false;
    if (isOneLeg(polarity) && m_stereoMode != ChannelMode::Stereo)
        return true;
    m_polarity = polarity;
    return true;
}

InputPolarity Input::inputPolarityPropertyGetter() const
{
    return m_polarity;
}

bool Input::gainTrackingEnabled() const
{
    return gainTrackingEnabledProperty.value();
}

float Input::trim() const
{
    return trimProperty.value();
}

float Input::delay() const
{
    return delayProperty.value();
}

bool Input::delayEnabled() const
{
    return delayEnabledProperty.value();
}

float Input::balance() const
{
    return balanceProperty.value();
}

float Input::width() const
{
    return widthProperty.value();
}

InputPolarity Input::polarity() const
{
    return polarityProperty.value();
}

Common::OscAddress Input::address() const
{
    return m_address;
}

void Input::setDefaults()
{
    IInput::setDefaults();
    // Read once, so that all the writes of one reset are forced or unforced alike.
    const bool force = forceUpdate();
    gainTrackingEnabledProperty.setValue(false, force, ValueChangeReason::Direct);
    trimProperty.setValue(0.0f, force, ValueChangeReason::Direct);
    delayProperty.setValue(0.0f, force, ValueChangeReason::Direct);
    delayEnabledProperty.setValue(false, force, ValueChangeReason::Direct);
    balanceProperty.setValue(Kestrune::Core::Limits::Input::Balance::Default, force, ValueChangeReason::Direct);
    widthProperty.setValue(Kestrune::Core::Limits::Input::Width::Default, force, ValueChangeReason::Direct);
    // Goes through writePolarity so that a forced reset announces the polarity even when it is
    // already NotReversed.
    writePolarity(InputPolarity::NotReversed, force, ValueChangeReason::Direct);
}

} // namespace KestruneCore
