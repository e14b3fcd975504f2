/*
 * Puts a core input stage behind Qt properties: getters read the core on each call and setters
 * write to it, so only the stereo flag is state of its own. Setters emit no signal themselves;
 * InputFactory links the core's change signals to the facade. The stereo flag decides how far the
 * polarity toggle cycles, and going mono drops one-sided polarities.
 */
#include "ui/strip/Input.h"

#include "core/processing/IInput.h"

#include <cmath>

namespace UserInterface {

using Kestrune::Common::ValueChangeReason;
using KestruneCore::InputPolarity;

namespace {
constexpr float Hundredths = 100.0f;
constexpr float DefaultBalance = 0.0f;
constexpr float DefaultWidth = 0.0f;
constexpr int StereoPolarityCount = 4;
constexpr int MonoPolarityCount = 2;
} // namespace

Input::Input(KestruneCore::IInput* input, StereoMeter* meter, QObject* parent)
    : QObject(parent)
    , m_input(input)
    , m_meter(meter)
{
}

float Input::roundToHundredths(float value)
{
    // Scales up, rounds to a whole number and scales back: 0.456 becomes 45.6, then 46, then 0.46.
    // Halves round away from zero.
    return std::round(value * Hundredths) / Hundredths;
}

float Input::trim() const
{
    return m_input->trim();
}

void Input::setTrim(float trim)
{
    m_input->setTrim(trim);
}

bool Input::gainTrackingEnabled() const
{
    return m_input->gainTrackingEnabled();
}

void Input::setGainTrackingEnabled(bool enabled)
{
    m_input->setGainTrackingEnabled(enabled);
}

float Input::delay() const
{
    return m_input->delay();
}

void Input::setDelay(float delay)
{
    m_input->setDelay(delay);
}

bool Input::delayEnabled() const
{
    return m_input->delayEnabled();
}

void Input::setDelayEnabled(bool enabled)
{
    m_input->setDelayEnabled(enabled);
}

float Input::balance() const
{
    return m_input->balance();
}

void Input::setBalance(float balance)
{
    m_input->setBalance(roundToHundredths(balance));
}

float Input::width() const
{
    return m_input->width();
}

void Input::setWidth(float width)
{
    m_input->setWidth(roundToHundredths(width));
}

Input::Polarity Input::polarity() const
{
    // The cast needs both enums to number their polarities alike.
    return static_cast<Polarity>(m_input->polarity());
}

void Input::setPolarity(Polarity polarity)
{
    m_input->setPolarity(static_cast<InputPolarity>(polarity));
}

QString Input::polarityName() const
{
    switch (polarity()) {
    case NotReversed:
        return QStringLiteral("Standard");
    case LeftAndRightReversed:
        return QStringLiteral("Inverse");
    case LeftReversed:
        return QStringLiteral("Left Inv.");
    case RightReversed:
        return QStringLiteral("Right Inv.");
    }
    // Reached only when the core holds a value outside the four named polarities.
    return QString();
}

StereoMeter* Input::meter() const
{
    return m_meter;
}

bool Input::safeEnabled() const
{
    return m_input->safeEnabled();
}

void Input::enableSafe(bool enabled)
{
    m_input->enableSafe(enabled);
}

void Input::togglePolarity()
{
    // Stereo steps through 0, 1, 2, 3 and back to 0; mono swaps between 0 and 1.
    const int count = m_stereo ? StereoPolarityCount : MonoPolarityCount;
    setPolarity(static_cast<Polarity>((static_cast<int>(polarity()) + 1) % count));
}

void Input::setWidthToDefault()
{
    // Set on the property itself so that the change carries the Defaults reason, which setWidth
    // does not pass.
    m_input->widthProperty.setValue(DefaultWidth, false, ValueChangeReason::Defaults);
}

void Input::setBalanceToDefault()
{
    m_input->balanceProperty.setValue(DefaultBalance, false, ValueChangeReason::Defaults);
}

void Input::setIsStereo(bool stereo)
{
    m_stereo = stereo;
    if (stereo)
        return;
    // The one-sided states fall back to not reversed, as a mono toggle does not offer them; a full
    // reversal is kept.
    const Polarity current = polarity();
    if (current == LeftReversed || current == RightReversed)
        setPolarity(NotReversed);
}

} // namespace UserInterface
