/*
 * Turns pan, width, blend, front/back and LFE settings into twelve coefficients per leg and sends
 * them to the engine. The stereo pair in bands 1 and 2 is the base: the front bands are mixed from
 * it and the rear bands scaled from it, so it has to be computed first. The LFE state is applied
 * while sending and never alters the stored arrays. Nothing is computed or sent at construction,
 * so the arrays hold zeros until a setting arrives.
 */
#include "engine/mirror/PanModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

namespace {

// Array index of a band.
constexpr int band(int number)
{
    return number - 1;
}

enum LfeState { LfeOff = 0, LfeOnly = 1, LfeMixed = 2 };

} // namespace

PanModule::PanModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                     quint16 engineChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
{
}

void PanModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    switch (message.parameter()) {
    case ConsoleMessage::PanPosition:
        m_position = message.floatValue(-1.0f, 1.0f);
        recomputeAll();
        break;
    case ConsoleMessage::PanWidth:
        m_spread = message.floatValue(MinimumSpread, MaximumSpread);
        recomputeAll();
        break;
    case ConsoleMessage::PanFrontBack:
        m_rearLevel = message.floatValue(0.0f, 1.0f);
        // Front and rear shares both depend on the rear level, while bands 1 and 2 do not, so the
        // stereo pair can stay as it is.
        setFrontPanCoefficients();
        setRearPanCoefficients();
        break;
    case ConsoleMessage::PanLcrBlend:
        m_blend = message.floatValue(0.0f, 1.0f);
        setFrontPanCoefficients();
        break;
    case ConsoleMessage::PanLfeState:
        m_lfeState = message.intValue(LfeOff, MaximumLfeState);
        break;
    case ConsoleMessage::PanLfeGain: {
        // The gain is stored in both legs even while the LFE is off, so it is ready when the state
        // changes.
        const float gain = dbToGain(message.floatValue(MinimumLfeDb, MaximumLfeDb));
        m_left[band(12)] = gain;
        m_right[band(12)] = gain;
        break;
    }
    default:
        break;
    }
    // A new LFE state changes no stored coefficient, so this resend is what makes it take effect.
    sendPanCoefficients();
}

void PanModule::setStereo(bool stereo)
{
    // The base class has to switch first, because the recomputation below reads isStereo().
    EmsModule::setStereo(stereo);
    recomputeAll();
    sendPanCoefficients();
}

void PanModule::setPostFadeInsert(bool on)
{
    if (on && isStereo())
        return;
    m_postFadeInsert = on;
    recomputeAll();
    sendPanCoefficients();
}

// The order matters: front and rear read bands 1 and 2 of the current pass.
void PanModule::recomputeAll()
{
    setStereoPanCoefficients();
    setFrontPanCoefficients();
    setRearPanCoefficients();
}

// Draws two straight lines through the gains at -1, 0 and +1. With gains 0, 1 and 0, position
// -0.25 gives 0.75 and position 0.5 gives 0.5.
float PanModule::stereoNodeGain(float position, float atLeft, float atCentre, float atRight)
{
    if (position <= 0.0f)
        return atLeft + (position + 1.0f) * (atCentre - atLeft);
    return atCentre + position * (atRight - atCentre);
}

void PanModule::setStereoPanCoefficients()
{
    const float p = m_position;
    if (!isStereo()) {
        m_left[band(1)] = leftPanGain(p);
        m_left[band(2)] = rightPanGain(p);
        return;
    }
    // At centre, spread 0 keeps the legs apart (1 and 0), 0.5 puts both equally on each side, and
    // -1 gives 2 and -1, which widens the image with an inverted cross feed.
    const float s = m_spread;
    m_left[band(1)] = stereoNodeGain(p, CentrePanGain, 1.0f - s, 0.0f);
    m_left[band(2)] = stereoNodeGain(p, 0.0f, s, CentrePanGain);
    m_right[band(1)] = stereoNodeGain(p, CentrePanGain, s, 0.0f);
    m_right[band(2)] = stereoNodeGain(p, 0.0f, 1.0f - s, CentrePanGain);
}

// Splits the pan range into a left-centre and a centre-right half and stretches each to -1..1 for
// the pan law. Position -0.5 becomes 0 between left and centre; position 0.5 becomes 0 between
// centre and right.
void PanModule::setFrontPanCoefficients()
{
    const float p = m_position;
    float l, c, r;
    if (p < 0.0f) {
        const float a = 2.0f * p + 1.0f;
        l = leftPanGain(a);
        c = rightPanGain(a);
        r = 0.0f;
    } else {
        const float a = 2.0f * p - 1.0f;
        l = 0.0f;
        c = leftPanGain(a);
        r = rightPanGain(a);
    }
    setFrontFor(m_left, l, c, r);
    if (isStereo())
        setFrontFor(m_right, l, c, r);
}

// Blend 0 copies the stereo pair and silences the centre; blend 1 gives the pure LCR image. With
// band 1 at 0.8, l at 0.4 and blend 0.25, band 3 is 0.7, and a rear level of 0.2 makes band 6
// 0.56. Bands 6 to 8 read bands 3 to 5, so those come first.
void PanModule::setFrontFor(std::array<float, NumberOfBands>& leg, float l, float c, float r)
{
    const float b = m_blend;
    const float f = 1.0f - m_rearLevel;
    leg[band(3)] = leg[band(1)] * (1.0f - b) + l * b;
    leg[band(4)] = c * b;
    leg[band(5)] = leg[band(2)] * (1.0f - b) + r * b;
    leg[band(6)] = leg[band(3)] * f;
    leg[band(7)] = leg[band(4)] * f;
    leg[band(8)] = leg[band(5)] * f;
}

void PanModule::setRearPanCoefficients()
{
    setRearFor(m_left);
    if (isStereo())
        setRearFor(m_right);
}

void PanModule::setRearFor(std::array<float, NumberOfBands>& leg)
{
    const float r = m_rearLevel;
    leg[band(9)] = r;
    leg[band(10)] = leg[band(1)] * r;
    leg[band(11)] = leg[band(2)] * r;
}

// LfeOnly mutes bands 3 to 11 and LfeOff mutes band 12. Bands 1 and 2 pass in every state.
float PanModule::panCoefficientAfterLfeState(float value, int bandNumber) const
{
    if (bandNumber >= 3 && bandNumber <= 11 && m_lfeState == LfeOnly)
        return 0.0f;
    if (bandNumber == 12 && m_lfeState == LfeOff)
        return 0.0f;
    return value;
}

void PanModule::sendPanCoefficients()
{
    const quint16 c = engineChannelNumber();
    // With the post-fade insert on, the signal to pan is on c+1, so the left coefficients go there
    // and the right set is not sent.
    sendLeg(m_left, m_postFadeInsert ? quint16(c + 1) : c);
    if (isStereo() && !m_postFadeInsert)
        sendLeg(m_right, quint16(c + 1));
}

void PanModule::sendLeg(const std::array<float, NumberOfBands>& leg, quint16 channel)
{
    for (int number = 1; number <= NumberOfBands; ++number) {
        EngineMessage message(channel, quint16(number), EngineMessage::Bussing, EngineMessage::PanCoefficient, true);
        message.setValue(panCoefficientAfterLfeState(leg[band(number)], number));
        sendMessage(message);
    }
}

} // namespace EMS
