/*
 * Translates the console's delay settings into parameter writes for ten separate taps. Source
 * selections go to the base class, and mix, filters and time are sent on at once without being
 * stored. Echoes, ramp and spread are stored, because every tap level depends on all three, and a
 * change to one sends the whole set of levels again.
 */
#include "engine/mirror/TenTapDelayModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

namespace {

enum TapParameter : quint8 {
    TapTime = 2,
    HighPass = 6,
    LowPass = 9,
    WetLevel = 10,
    DryLevel = 11,
    TapLevel = 16,
};

} // namespace

TenTapDelayModule::TenTapDelayModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender,
                                     IMeterList* meterList, quint16 engineChannel, quint16 slotNumber,
                                     QObject* parent)
    : EffectsModule(std::move(sender), meterList, engineChannel, slotNumber, parent)
{
    addMeter(0, ConsoleMessage::TempoMeter);
}

TenTapDelayModule::~TenTapDelayModule()
{
    // Runs before the base class is destroyed, so its removeMeter can still be used.
    removeMeter(0, ConsoleMessage::TempoMeter);
}

void TenTapDelayModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
    case ConsoleMessage::FxRightSource:
        EffectsModule::receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::FxDryWetMix:
        sendDryWetMix(message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxLoPass:
        sendTapParameters(LowPass, message.floatValue(32.0f, 20000.0f));
        break;
    case ConsoleMessage::FxHiPass:
        sendTapParameters(HighPass, message.floatValue(32.0f, 10000.0f));
        break;
    case ConsoleMessage::FxDelay:
        sendTapParameters(TapTime, message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxEchoes:
        m_echoes = message.intValue(0, NumberOfTaps);
        sendTapLevels();
        break;
    case ConsoleMessage::FxRamp:
        m_ramp = message.floatValue(-20.0f, 20.0f);
        sendTapLevels();
        break;
    case ConsoleMessage::FxSpread:
        m_spread = message.floatValue(0.0f, 1.0f);
        sendTapLevels();
        break;
    default:
        break;
    }
}

// The two levels add up to 1: a mix of 0.3 sends 0.3 wet and 0.7 dry.
void TenTapDelayModule::sendDryWetMix(float mix)
{
    sendEffectParameter(0, WetLevel, mix);
    sendEffectParameter(0, DryLevel, 1.0f - mix);
}

void TenTapDelayModule::sendTapParameters(quint8 parameter, float value)
{
    // Filter values stay the same for all taps. Only the time grows, so 0.25 gives 0.25, 0.5 and
    // so on up to 2.5 at the tenth tap.
    float tapValue = value;
    for (int k = 0; k < NumberOfTaps; ++k) {
        sendEffectParameter(quint16(TapBandStep * k), parameter, tapValue);
        // Tap times are successive sums: v, 2v, ... 10v.
        if (parameter == TapTime)
            tapValue += value;
    }
}

void TenTapDelayModule::sendTapLevels()
{
    const int n = m_echoes;
    float start = 0.0f;
    float step = 0.0f;
    // Guards the division: one echo would divide by zero, so it stays at 0 dB instead.
    if (n >= 2) {
        step = -m_ramp / float(n - 1);
        // With four echoes, a ramp of -12 starts at -12 and climbs by 4 through -8 and -4 to 0; a
        // ramp of 12 starts at 0 and falls to -12.
        start = m_ramp < 1.0f ? m_ramp : 0.0f;
    }
    for (int leg = 0; leg < 2; ++leg) {
        float db = start;
        for (int k = 0; k < NumberOfTaps; ++k) {
            // Taps beyond the echo count are still sent, with level 0, which silences any left
            // sounding by a higher count.
            float level = 0.0f;
            if (k < n) {
                level = dbToGain(db);
                // Spread lowers even taps on the left and odd taps on the right. At 1, even taps
                // sound only on the right and odd ones only on the left.
                const bool weighted = leg == 0 ? (k % 2 == 0) : (k % 2 == 1);
                if (weighted)
                    level *= 1.0f - m_spread;
            }
            sendEffectParameter(quint16(TapBandStep * k + leg), TapLevel, level);
            db += step;
        }
    }
}

// The levels come from the stored echoes, ramp and spread, which are not reset here.
void TenTapDelayModule::sendInitialParameters()
{
    sendDryWetMix(1.0f);
    sendTapParameters(TapTime, 0.25f);
    sendTapParameters(HighPass, 100.0f);
    sendTapParameters(LowPass, 5000.0f);
    sendTapLevels();
}

} // namespace EMS
