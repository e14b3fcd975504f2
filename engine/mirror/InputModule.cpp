/*
 * Turns the console's input settings into engine source routes and trims. Each message updates a
 * stored field, then either a route method re-sends the sources or sendTrims recomputes the gains
 * from the stored settings. The strip spans engine channels c and c+1, each with selectors on
 * bands 0 and 1, so balance, width, swapping and decoding in stereo all reduce to four trims.
 * Insert returns and record sends apply to channels of type Input only, while buses use a simpler
 * path. setStereo replays the stored state after a mode change.
 */
#include "engine/mirror/InputModule.h"

#include "engine/protocol/IEngineMessageSender.h"

#include <algorithm>

namespace EMS {

using Kestrune::Engine::ChannelType;

namespace {

// The console value is stored as it comes, limited by the first and last names here, so the
// numbers must stay in this order.
enum Polarity : quint8 {
    NotReversed = 0,
    BothReversed = 1,
    LeftReversed = 2,
    RightReversed = 3,
};

} // namespace

InputModule::InputModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                         bool centreLeg, bool stereo, quint16 engineChannel, quint16 consoleChannel,
                         ChannelType channelType, QObject* parent)
    // Built mono so that setStereo below finds nothing to take down.
    : MeteredModule(std::move(sender), meterList, false, engineChannel, consoleChannel, parent)
    , m_centreLeg(centreLeg)
    , m_outputRoute(engineChannel, EngineMessage::Input, PostFadeTap)
    , m_channelType(channelType)
{
    addMeter(0, leftMeter());
    // Inside a constructor this runs InputModule's own version, never a derived override. For an
    // Input channel it already sends routes and trims, so the sender must be ready for messages by
    // now.
    setStereo(stereo);
}

InputModule::~InputModule()
{
    removeMeter(0, leftMeter());
    removeMeter(0, ConsoleMessage::RightMeter);
}

ConsoleMessage::Parameter InputModule::leftMeter() const
{
    return m_centreLeg ? ConsoleMessage::InputCenterMeter : ConsoleMessage::LeftMeter;
}

void InputModule::addMeter(int, ConsoleMessage::Parameter parameter)
{
    const quint16 c = engineChannelNumber();
    // For c = 10 the right meter sits on engine channel 11, and left and centre meters on 10. The
    // band argument is not used.
    const quint16 channel = parameter == ConsoleMessage::RightMeter ? quint16(c + 1) : c;
    subscribeMeter(ConsoleMessage(ConsoleMessage::channelTypeToMessageType(m_channelType), consoleChannelNumber(),
                                  ConsoleMessage::InputModule, 0, parameter, QVariant(0)),
                   EngineMessage::makeHeader(channel, 0, EngineMessage::Input, MeterPoint));
}

void InputModule::removeMeter(int, ConsoleMessage::Parameter parameter)
{
    // The key has to equal the one built in addMeter. It contains the channel type, so a changed
    // type between the two calls would name a different meter.
    unsubscribeMeter(ConsoleMessage(ConsoleMessage::channelTypeToMessageType(m_channelType), consoleChannelNumber(),
                                    ConsoleMessage::InputModule, 0, parameter, QVariant(0)));
}

void InputModule::setStereo(bool stereo)
{
    // This has to happen while isStereo() still gives the old mode. Staying in stereo removes the
    // meter and adds it again rather than adding it twice.
    if (isStereo())
        removeMeter(0, ConsoleMessage::RightMeter);
    // The resend methods below branch on isStereo(), so the new mode must be in place before them.
    MeteredModule::setStereo(stereo);

    if (stereo) {
        addMeter(0, ConsoleMessage::RightMeter);
        // On a stereo input, band 1 carries the right source, so the mono choice between two
        // sources no longer applies and is forgotten.
        m_sourceSelect = false;
        if (isInputChannel())
            m_secondSource = 0;
    } else {
        // Returning to stereo later starts with no right source, record sends or insert return
        // until the console sends them again. The left side is kept.
        m_rightSource = 0;
        m_rightRecordSends.clear();
        m_rightInsertReturn = 0;
    }

    switch (m_channelType) {
    case ChannelType::AuxBus:
    case ChannelType::GroupBus:
        sendTrims();
        break;
    case ChannelType::Input:
        // Both bands are rewritten: band 0 with the left source or its insert return, then band 1
        // with the right source in stereo or the second source in mono.
        resendLeftLeg();
        if (stereo)
            processStereoInputRoute(true);
        else
            processMonoInputRoute(1);
        sendTrims();
        break;
    default:
        break;
    }
}

void InputModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    const bool stereo = isStereo();
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource:
        if (isInputChannel()) {
            if (stereo) {
                m_leftSource = route;
                processStereoInputRoute(false);
            } else if (message.band() != 0) {
                // On a mono input, a non-zero band means the alternative source, which shares the
                // engine channel with the main one and is chosen by trims.
                m_secondSource = route;
                setEngineMonoInputRoute(1, m_secondSource);
            } else {
                m_leftSource = route;
                processMonoInputRoute(0);
            }
        } else if (message.band() != 0) {
            // A bus acts on a left source only when its band is not 0.
            m_leftSource = route;
            processBusInputRoute(false, route);
        }
        break;
    case ConsoleMessage::RightSource:
        if (stereo && isInputChannel()) {
            m_rightSource = route;
            processStereoInputRoute(true);
        } else if (stereo || m_channelType == ChannelType::SoloBus) {
            // A solo bus takes a right source even in mono, just as sendTrims gives it the full
            // matrix.
            m_rightSource = route;
            processBusInputRoute(true, route);
        }
        break;
    case ConsoleMessage::InputTrim:
        m_trim = message.floatValue(MinimumTrimDb, MaximumTrimDb);
        sendTrims();
        break;
    case ConsoleMessage::LeftSignal:
        addRecordSend(false, route);
        break;
    case ConsoleMessage::RightSignal:
        addRecordSend(true, route);
        break;
    case LeftInsertReturn:
        setLeftInsertReturn(route);
        break;
    case RightInsertReturn:
        setRightInsertReturn(route);
        break;
    case InputInsertOn:
        setInputInsertOn(message.boolValue());
        break;
    case ConsoleMessage::InputAlternate:
        m_sourceSelect = message.boolValue();
        sendTrims();
        break;
    case ConsoleMessage::InputPhase:
        m_polarity = quint8(message.intValue(NotReversed, RightReversed));
        sendTrims();
        break;
    case ConsoleMessage::InputBalance:
        m_balance = message.floatValue(-1.0f, 1.0f);
        sendTrims();
        break;
    case ConsoleMessage::InputWidth: {
        const float v = message.floatValue(-1.0f, 1.0f);
        // Console -1 becomes 0.5, which blends both sides equally; 0 stays 0; +1 becomes -1, which
        // doubles a side and subtracts the other.
        m_width = v < 0.0f ? -0.5f * v : (v > 0.0f ? -v : 0.0f);
        sendTrims();
        break;
    }
    case ConsoleMessage::InputMsDecode:
        m_matrixA = message.boolValue();
        sendTrims();
        break;
    case ConsoleMessage::InputLrSwop:
        m_matrixB = message.boolValue();
        sendTrims();
        break;
    case ConsoleMessage::InputLeftToBoth:
        m_matrixC = message.boolValue();
        sendTrims();
        break;
    case ConsoleMessage::InputRightToBoth:
        m_matrixD = message.boolValue();
        sendTrims();
        break;
    default:
        break;
    }
}

void InputModule::receiveInsertMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource:
        setLeftInsertReturn(route);
        break;
    case ConsoleMessage::RightSource:
        setRightInsertReturn(route);
        break;
    case InsertOnParameter:
        setInputInsertOn(message.boolValue());
        break;
    case ConsoleMessage::LeftSignal:
        addRecordSend(false, route);
        break;
    case ConsoleMessage::RightSignal:
        addRecordSend(true, route);
        break;
    case ConsoleMessage::ClearSignal:
        // The target is dropped from both sides, including repeated entries. Nothing is sent to
        // it; it just no longer follows later source changes.
        m_leftRecordSends.removeAll(route);
        m_rightRecordSends.removeAll(route);
        break;
    default:
        break;
    }
}

void InputModule::addRecordSend(bool right, EngineMessage::EngineHeader route)
{
    if (!isInputChannel() || route == 0 || (right && !isStereo()))
        return;
    if (right) {
        // Remembered before sending, so that processStereoInputRoute can repeat the route when the
        // source changes. A target added twice is stored twice.
        m_rightRecordSends.append(route);
        sendRightRecordSendRoute(route);
    } else {
        m_leftRecordSends.append(route);
        sendLeftRecordSendRoute(route);
    }
}

void InputModule::setLeftInsertReturn(EngineMessage::EngineHeader route)
{
    if (!isInputChannel())
        return;
    // Stored even while the insert is off, ready for setInputInsertOn; only an active insert needs
    // the route sent now.
    m_leftInsertReturn = route;
    if (m_inputInsertOn)
        resendLeftLeg();
}

void InputModule::setRightInsertReturn(EngineMessage::EngineHeader route)
{
    if (!isInputChannel() || !isStereo())
        return;
    m_rightInsertReturn = route;
    if (m_inputInsertOn)
        processStereoInputRoute(true);
}

void InputModule::setInputInsertOn(bool on)
{
    if (!isInputChannel())
        return;
    m_inputInsertOn = on;
    // On and off take the same path, because effectiveSource decides what is sent.
    resendLeftLeg();
    if (isStereo())
        processStereoInputRoute(true);
}

void InputModule::resendLeftLeg()
{
    if (isStereo())
        processStereoInputRoute(false);
    else
        processMonoInputRoute(0);
}

EngineMessage::EngineHeader InputModule::effectiveSource(bool right) const
{
    const EngineMessage::EngineHeader insertReturn = right ? m_rightInsertReturn : m_leftInsertReturn;
    // A return of 0 counts as unconnected, so switching on an insert without a return keeps the
    // normal source.
    if (insertReturn != 0 && m_inputInsertOn)
        return insertReturn;
    return right ? m_rightSource : m_leftSource;
}

void InputModule::processStereoInputRoute(bool right)
{
    // Record sends get the stored source rather than the effective one, so they pick up the signal
    // ahead of the insert.
    for (EngineMessage::EngineHeader target : right ? m_rightRecordSends : m_leftRecordSends) {
        if (right)
            sendRightRecordSendRoute(target);
        else
            sendLeftRecordSendRoute(target);
    }
    setEngineStereoInputRoute(right, effectiveSource(right));
}

void InputModule::processMonoInputRoute(quint8 band)
{
    if (band != 0) {
        // The second source has no insert and no record sends.
        setEngineMonoInputRoute(1, m_secondSource);
        return;
    }
    for (EngineMessage::EngineHeader target : m_leftRecordSends)
        sendLeftRecordSendRoute(target);
    setEngineMonoInputRoute(0, effectiveSource(false));
}

void InputModule::setEngineStereoInputRoute(bool right, EngineMessage::EngineHeader header)
{
    const quint8 band = right ? 1 : 0;
    const quint16 c = engineChannelNumber();
    // Both engine channels get the same source on a given band: left on band 0, right on band 1.
    // That is what lets sendInputMatrix mix either side into either leg by trims alone.
    sendSourceMessage(c, band, header);
    sendSourceMessage(quint16(c + 1), band, header);
}

void InputModule::setEngineMonoInputRoute(quint8 band, EngineMessage::EngineHeader header)
{
    const quint16 c = engineChannelNumber();
    sendSourceMessage(c, band, header);
    // Clears what an earlier stereo route may have left on the neighbouring channel.
    sendSourceMessage(quint16(c + 1), band, 0);
}

void InputModule::processBusInputRoute(bool right, EngineMessage::EngineHeader header)
{
    const quint16 c = engineChannelNumber();
    // Buses use band 1 on both legs: left on c, right on c+1.
    sendSourceMessage(right ? quint16(c + 1) : c, 1, header);
}

void InputModule::sendLeftRecordSendRoute(EngineMessage::EngineHeader target)
{
    sendRecordSend(target, m_leftSource);
}

void InputModule::sendRightRecordSendRoute(EngineMessage::EngineHeader target)
{
    sendRecordSend(target, m_rightSource);
}

void InputModule::sendRecordSend(EngineMessage::EngineHeader target, EngineMessage::EngineHeader source)
{
    if (target == 0)
        return;
    // The target supplies the address of the message, and the source travels as its value.
    EngineMessage message(target.channel(), target.band(), target.module(), EngineMessage::InputSource, true);
    message.setValue(source);
    sendMessage(message);
}

void InputModule::sendSourceMessage(quint16 channel, quint8 band, EngineMessage::EngineHeader header)
{
    EngineMessage message(channel, band, EngineMessage::Input, EngineMessage::InputSource, true);
    message.setValue(header);
    sendMessage(message);
}

void InputModule::sendTrim(quint16 channel, quint8 band, float gain)
{
    EngineMessage message(channel, band, EngineMessage::Input, EngineMessage::InputTrim, true);
    // Adding zero turns a negative zero into a plain one.
    message.setValue(gain + 0.0f);
    sendMessage(message);
}

void InputModule::sendTrims()
{
    const float gain = dbToGain(std::min(m_trim, MaximumTrimDb));
    if (isStereo() || m_channelType == ChannelType::SoloBus)
        sendInputMatrix(gain);
    else
        sendMonoTrims(gain);
}

void InputModule::sendMonoTrims(float gain)
{
    // Mono has one leg, so any polarity other than NotReversed inverts it, RightReversed included.
    const float g = m_polarity != NotReversed ? -gain : gain;
    const quint16 c = engineChannelNumber();
    // With g = 2, selecting the second source sends 0 to band 0 and 2 to band 1. Both are sent
    // each time, so the unselected source is muted.
    sendTrim(c, 0, m_sourceSelect ? 0.0f : g);
    sendTrim(c, 1, m_sourceSelect ? g : 0.0f);
}

void InputModule::sendInputMatrix(float g)
{
    float gl = g;
    float gr = g;
    if (isInputChannel()) {
        // Balance only lowers the opposite side: 0.25 with g = 2 gives gl = 1.5 and leaves gr at
        // 2.
        if (m_balance > 0.0f)
            gl = g * (1.0f - m_balance);
        else if (m_balance < 0.0f)
            gr = g * (1.0f + m_balance);
    }
    switch (m_polarity) {
    case BothReversed:
        gl = -gl;
        gr = -gr;
        break;
    case LeftReversed: gl = -gl; break;
    case RightReversed: gr = -gr; break;
    default: break;
    }

    // m[leg][band]
    float m[2][2] = { { 0.0f, 0.0f }, { 0.0f, 0.0f } };
    if (!isInputChannel()) {
        // A bus leg passes a single band, with no mixing between sides.
        const int band = m_sourceSelect ? 1 : 0;
        m[0][band] = gl;
        m[1][band] = gr;
    } else {
        // s is the band treated as left and t the one treated as right; m_matrixB exchanges them.
        // gl goes with s rather than with the left source, so balance and polarity act after the
        // swap.
        const int s = m_matrixB ? 1 : 0;
        const int t = 1 - s;
        const float w = m_width;
        float cs, ct, ds, dt; // c on s and t, c+1 on s and t
        if (!m_matrixA) {
            if (!m_matrixC && !m_matrixD) {
                // With gl = gr = 1, w = 0 passes each side straight; w = 0.5 makes all four trims
                // 0.5, so both legs are equal; w = -1 gives 2 on the own side and -1 on the other.
                cs = gl * (1.0f - w);
                ct = gr * w;
                ds = gl * w;
                dt = gr * (1.0f - w);
            } else {
                // Width is ignored here. A set flag gives its leg both bands at equal gain, and a
                // leg whose flag is clear is silent.
                cs = m_matrixC ? gl : 0.0f;
                ct = m_matrixC ? gl : 0.0f;
                ds = m_matrixD ? gr : 0.0f;
                dt = m_matrixD ? gr : 0.0f;
            }
        } else if (!m_matrixC && !m_matrixD) {
            // Sum and difference: at unit gains c carries s + t and c+1 carries s - t. Width plays
            // no part in any m_matrixA case.
            cs = gl;
            ct = gr;
            ds = gl;
            dt = -gr;
        } else if (m_matrixC && !m_matrixD) {
            // Both legs carry the sum.
            cs = gl;
            ct = gr;
            ds = gl;
            dt = gr;
        } else if (!m_matrixC) {
            // Both legs carry the difference.
            cs = gl;
            ct = -gr;
            ds = gl;
            dt = -gr;
        } else {
            // Both legs carry s alone.
            cs = gl;
            ct = 0.0f;
            ds = gl;
            dt = 0.0f;
        }
        m[0][s] = cs;
        m[0][t] = ct;
        m[1][s] = ds;
        m[1][t] = dt;
    }

    const quint16 c = engineChannelNumber();
    // Zeros are sent too, to overwrite gains left by an earlier setting.
    sendTrim(c, 0, m[0][0]);
    sendTrim(c, 1, m[0][1]);
    sendTrim(quint16(c + 1), 1, m[1][1]);
    sendTrim(quint16(c + 1), 0, m[1][0]);
}

} // namespace EMS
