/*
 * Translates between OSC packets and console messages by walking one tree of nested maps, a level
 * for each address segment. The constructor builds the levels of the groups first and then joins
 * them under the root. parse splits off and decodes the first argument, then follows the address
 * down the tree and writes the message's fields as it meets them. oscPath goes down the same tree,
 * picking at each level the key that leads to the message's fields, and toOsc adds padding and the
 * encoded value. setExoType changes what an expansion slot's addresses mean and joins the tree
 * again.
 */
#include "engine/protocol/OscParser.h"

#include "engine/protocol/ConsoleMessage.h"

#include <QDebug>
#include <QMultiMap>
#include <QtEndian>

#include <cstring>
#include <initializer_list>
#include <iterator>

namespace EMS {

namespace {

using Level = OscParser::Level;
using CM = ConsoleMessage;

// A tree code packs two fields: the parameter in the low 8 bits and the module or port above them.
// Module 3 with parameter 5 is 0x305.
constexpr int ModuleShift = 8;
// Low bits of 0xFF mean that the code names a block and carries no parameter, so 255 is not
// available as a parameter.
constexpr int ParameterMask = 0xFF;
// A code of this or above carries a module (or audio port) in its upper bits.
constexpr int FirstModuleCode = 1 << ModuleShift;
constexpr int OscAlignment = 4;
constexpr int OscWordSize = 4;
constexpr int OscLongSize = 8;
// "/group/segment": fewer segments than this (the first one empty) name nothing.
constexpr int MinimumSegments = 3;
// "master" and "wordclock" select the clock source of their port.
constexpr int ClockParameter = 0;

// Stands for a channel number. It sorts before digits and letters, which decides what oscPath
// writes when a level also holds keywords.
const QString Wildcard = QStringLiteral("*");
// Start of a key such as "[0-3]", which stands for a band number.
const QString IndexPrefix = QStringLiteral("[0-");

struct Leaf
{
    const char* key;
    int code;
};

// Keeps a block's code and subtree under one key, subtree met first.
void insertMulti(Level& level, const QString& key, const QVariant& value)
{
    // A plain insert would replace the value already under the key. QMultiMap puts the value
    // inserted last first among equal keys, so value() and constFind() meet that one.
    QMultiMap<QString, QVariant> multi(level);
    multi.insert(key, value);
    level = multi;
}

// Module 3 gives 0x3FF: applyCode then sets module 3 and leaves the parameter as it was.
int blockCode(int module)
{
    return int((uint(module) << ModuleShift) | ParameterMask);
}

// Two keys may share a code. Both spellings are then read, while oscPath writes the one that comes
// first in key order, such as "leftsource" before "source".
Level leaves(std::initializer_list<Leaf> entries)
{
    Level level;
    for (const Leaf& leaf : entries)
        level.insert(QString::fromLatin1(leaf.key), leaf.code);
    return level;
}

void addLevel(Level& level, const char* key, const Level& subtree)
{
    level.insert(QString::fromLatin1(key), subtree);
}

Level single(const char* key, const Level& subtree)
{
    Level level;
    addLevel(level, key, subtree);
    return level;
}

// The code goes in first and the subtree second, so a lookup by key yields the subtree, and a walk
// over the equal keys meets the code after it. Swapping the two inserts would make oscPath stop at
// the block name.
void addBlock(Level& level, const char* key, int module, const Level& subtree)
{
    const QString name = QString::fromLatin1(key);
    insertMulti(level, name, blockCode(module));
    insertMulti(level, name, subtree);
}

// A node is either a nested map or an integer code, and this test tells them apart.
bool isLevel(const QVariant& node)
{
    return node.userType() == QMetaType::QVariantMap;
}

// A code or an invalid value becomes an empty level, which oscPath takes as the sign that there is
// nothing to descend into.
Level asLevel(const QVariant& node)
{
    return isLevel(node) ? node.toMap() : Level();
}

// Sets the fields a code carries and leaves the others untouched. 0x305 sets module 3 and
// parameter 5; 0x05 sets parameter 5 and keeps the module found higher up in the address.
void applyCode(ConsoleMessage* message, int code)
{
    if (code >= FirstModuleCode)
        message->setModule(CM::ChannelModule(code >> ModuleShift));
    if ((code & ParameterMask) != ParameterMask)
        message->setParameter(quint8(code & ParameterMask));
}

Level::const_iterator indexPattern(const Level& level)
{
    // Keys are sorted, so lowerBound lands on the first key not below the prefix, and one
    // comparison decides whether the level has an index key. The levels built here hold one at
    // most.
    const auto it = level.lowerBound(IndexPrefix);
    if (it != level.cend() && it.key().startsWith(IndexPrefix))
        return it;
    return level.cend();
}

// The first entry, in key order, that holds the code itself rather than a subtree.
Level::const_iterator codeEntry(const Level& level, int code)
{
    for (auto it = level.cbegin(); it != level.cend(); ++it) {
        if (!isLevel(it.value()) && it.value().toInt() == code)
            return it;
    }
    return level.cend();
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
qint64 alignedUp(qint64 position)
{
    return (position + OscAlignment - 1) / OscAlignment * OscAlignment;
}

void appendPadding(QByteArray& bytes)
{
    // The body runs before the test because the text needs a terminating zero even when its length
    // is already a multiple of 4: 8 bytes become 12, and so do 9.
    do {
        bytes.append('\0');
    } while (bytes.size() % OscAlignment != 0);
}

void appendBigEndian(QByteArray& bytes, quint32 word)
{
    char buffer[OscWordSize];
    qToBigEndian<quint32>(word, buffer);
    bytes.append(buffer, OscWordSize);
}

// This only writes to the debug log; the caller decides whether to give up or to return the path
// all the same.
void logEncodingError(const ConsoleMessage& message)
{
    qDebug().nospace() << "oscPath encoding error: " << message.description();
}

// What one argument occupies. Sizes that are read from the data (strings, blobs) are
// resolved by the caller.
enum class ArgumentKind { Word, Long, Empty, String, Blob, Unknown };

// Tells getOscValue how far to step over an argument. A tag outside this list has an unknown size,
// so nothing after it could be located.
ArgumentKind argumentKind(char type)
{
    switch (type) {
    case 'i': case 'f': case 'c': case 'r': case 'm': return ArgumentKind::Word;
    case 'h': case 't': case 'd': return ArgumentKind::Long;
    case 'T': case 'F': case 'N': case 'I': return ArgumentKind::Empty;
    case 's': case 'S': return ArgumentKind::String;
    case 'b': return ArgumentKind::Blob;
    default: return ArgumentKind::Unknown;
    }
}

} // namespace

OscParser::OscParser()
{
    buildSystemLevel();
    buildStripLevels();
    buildFxLevel();
    buildGraphicEqLevel();
    buildAnalyserLevel();
    buildIoLevels();
    buildMaps();
}

void OscParser::buildSystemLevel()
{
    // These keywords follow the group at once: "/system/samplerate" has no channel or band
    // segment.
    m_systemLevel = leaves({ { "restart", CM::SystemRestart },
                             { "syncsource", CM::SystemSyncSource },
                             { "samplerate", CM::SystemSampleRate } });
}

// Builds the strip trees from the inside out: leaves, then blocks, then the strip under "*" for
// the channel number. A subtree must be finished before it is inserted, since the parent takes a
// copy. "/channel/5/eq/band/2/gain" gives channel 5, EqModule, band 2 and BandGain.
void OscParser::buildStripLevels()
{
    // Shared by channel and solo strips.
    const Level delay = leaves({ { "time", CM::DelayTime }, { "on", CM::DelayOn } });

    Level input = leaves({ { "trim", CM::InputTrim },
                           { "alt", CM::InputAlternate },
                           { "phase", CM::InputPhase },
                           { "balance", CM::InputBalance },
                           { "width", CM::InputWidth },
                           { "msdecode", CM::InputMsDecode },
                           { "lrswop", CM::InputLrSwop },
                           { "lefttoboth", CM::InputLeftToBoth },
                           { "righttoboth", CM::InputRightToBoth },
                           { "leftmeter", CM::LeftMeter },
                           { "rightmeter", CM::RightMeter },
                           { "centermeter", CM::InputCenterMeter } });
    // The index stands beside plain keywords here. parse tries the literal key first and then the
    // index, so "/channel/3/input/1/source" gives band 1 and LeftSource.
    addLevel(input, "[0-1]",
             leaves({ { "source", CM::LeftSource }, { "leftsource", CM::LeftSource },
                      { "rightsource", CM::RightSource } }));

    const Level tube = leaves({ { "bias", CM::TubeBias },
                                { "drive", CM::TubeDrive },
                                { "on", CM::TubeOn },
                                { "leftmeter", CM::LeftMeter },
                                { "rightmeter", CM::RightMeter } });

    const Level filterBand = leaves({ { "on", CM::BandOn },
                                      { "type", CM::BandType },
                                      { "frequency", CM::BandFrequency },
                                      { "q", CM::BandQ },
                                      { "gain", CM::BandGain } });
    // The "band" keyword is a level without a code of its own; it leaves no trace in the message,
    // while the number after it becomes the band.
    const Level filters = single("band", single("[0-1]", filterBand));

    const Level eqBand = leaves({ { "on", CM::BandOn },
                                  { "type", CM::BandType },
                                  { "frequency", CM::BandFrequency },
                                  { "q", CM::BandQ },
                                  { "gain", CM::BandGain },
                                  { "dynmode", CM::DynMode },
                                  { "threshold", CM::DynThreshold },
                                  { "ratio", CM::DynRatio },
                                  { "attack", CM::DynAttack },
                                  { "release", CM::DynRelease },
                                  { "dynon", CM::DynOn },
                                  { "meter", CM::BandMeter } });
    // The meaning of "on" depends on the depth: directly below the block it is BlockOn, below a
    // band it is BandOn.
    Level eq = leaves({ { "on", CM::BlockOn }, { "left", CM::LeftSignal }, { "right", CM::RightSignal } });
    addLevel(eq, "band", single("[0-3]", eqBand));

    const Level dynamicsBand = leaves({ { "frequency", CM::BandFrequency },
                                        { "dyngain", CM::DynGain },
                                        { "range", CM::DynRange },
                                        { "dynmode", CM::DynMode },
                                        { "threshold", CM::DynThreshold },
                                        { "knee", CM::DynKnee },
                                        { "ratio", CM::DynRatio },
                                        { "attack", CM::DynAttack },
                                        { "release", CM::DynRelease },
                                        { "hold", CM::DynHold },
                                        { "keyinput", CM::DynKeyInput },
                                        { "listen", CM::DynListen },
                                        { "on", CM::DynOn },
                                        { "meter", CM::BandMeter } });
    Level dynamics = leaves({ { "on", CM::BlockOn },
                              { "link", CM::DynLink },
                              { "leftmeter", CM::LeftMeter },
                              { "rightmeter", CM::RightMeter } });
    addLevel(dynamics, "band", single("[0-3]", dynamicsBand));

    const Level insertPoint = leaves({ { "on", CM::InsertOn },
                                       { "signal", CM::LeftSignal },
                                       { "left", CM::LeftSignal },
                                       { "center", CM::CenterSignal },
                                       { "right", CM::RightSignal },
                                       { "clear", CM::ClearSignal },
                                       { "sendtrim", CM::InsertSendTrim },
                                       { "source", CM::LeftSource },
                                       { "leftsource", CM::LeftSource },
                                       { "centersource", CM::CenterSource },
                                       { "rightsource", CM::RightSource },
                                       { "returntrim", CM::InsertReturnTrim } });
    // The index follows the block name directly, without a "band" keyword:
    // "/channel/3/insert/1/on" gives band 1 and InsertOn.
    const Level insert = single("[0-2]", insertPoint);

    const Level busSend = single("[0-15]", leaves({ { "gain", CM::SendGain },
                                                    { "on", CM::SendOn },
                                                    { "pan", CM::PanPosition },
                                                    { "mode", CM::SendMode } }));

    const Level pan = leaves({ { "pan", CM::PanPosition },
                               { "panwidth", CM::PanWidth },
                               { "panfrontback", CM::PanFrontBack },
                               { "lcrblend", CM::PanLcrBlend },
                               { "lfestate", CM::PanLfeState },
                               { "lfegain", CM::PanLfeGain } });

    const Level fader = leaves({ { "gain", CM::FaderGain },
                                 { "mute", CM::FaderMute },
                                 { "solo1", CM::FaderSolo1 },
                                 { "solo2", CM::FaderSolo2 } });

    const Level output = leaves({ { "gain", CM::OutputGain },
                                  { "on", CM::OutputOn },
                                  { "prepost", CM::OutputPrePost },
                                  { "signal", CM::LeftSignal },
                                  { "left", CM::LeftSignal },
                                  { "center", CM::CenterSignal },
                                  { "right", CM::RightSignal },
                                  { "clear", CM::ClearSignal },
                                  { "leftmeter", CM::OutputLeftMeter },
                                  { "rightmeter", CM::OutputRightMeter },
                                  { "centermeter", CM::OutputCenterMeter } });

    // These leaves lie beside the blocks and belong to none of them; oscPath searches the strip
    // for them by parameter when the message's module is 0.
    Level strip = leaves({ { "type", CM::ConfigurationType },
                           { "stereo", CM::ConfigurationStereo },
                           { "dyneqorder", CM::ConfigurationDynEqOrder },
                           { "postfadeinsert", CM::ConfigurationPostFadeInsert } });
    // The module is needed to tell blocks apart that share codes: LeftMeter, for one, occurs in
    // the input, tube and dynamics blocks.
    addBlock(strip, "input", CM::InputModule, input);
    addBlock(strip, "delay", CM::DelayModule, delay);
    addBlock(strip, "tube", CM::TubeModule, tube);
    addBlock(strip, "filters", CM::FilterModule, filters);
    addBlock(strip, "eq", CM::EqModule, eq);
    addBlock(strip, "dynamics", CM::DynamicsModule, dynamics);
    addBlock(strip, "insert", CM::InsertModule, insert);
    addBlock(strip, "bussend", CM::BusSendModule, busSend);
    addBlock(strip, "pan", CM::PanModule, pan);
    addBlock(strip, "fader", CM::FaderModule, fader);
    addBlock(strip, "output", CM::OutputModule, output);
    m_channelLevel = single("*", strip);

    const Level soloInput = leaves({ { "source", CM::LeftSource },
                                     { "leftsource", CM::LeftSource },
                                     { "centersource", CM::CenterSource },
                                     { "rightsource", CM::RightSource },
                                     { "trim", CM::InputTrim },
                                     { "clear", CM::SoloClear },
                                     { "afl", CM::SoloAfl },
                                     { "inplace", CM::SoloInPlace },
                                     { "single", CM::SoloSingle },
                                     { "leftmeter", CM::LeftMeter },
                                     { "rightmeter", CM::RightMeter } });
    const Level soloOutput = leaves({ { "tomonitors", CM::SoloToMonitors },
                                      { "gain", CM::FaderGain },
                                      { "signal", CM::LeftSignal },
                                      { "left", CM::LeftSignal },
                                      { "right", CM::RightSignal },
                                      { "clear", CM::ClearSignal },
                                      { "leftmeter", CM::OutputLeftMeter },
                                      { "rightmeter", CM::OutputRightMeter } });
    // parse sets the module for solo blocks too, but oscPath finds them by parameter and takes the
    // first block in key order that holds it. A parameter added to two solo blocks would be
    // written under the earlier name.
    Level soloStrip = leaves({ { "stereo", CM::ConfigurationStereo } });
    addBlock(soloStrip, "input", CM::InputModule, soloInput);
    addBlock(soloStrip, "delay", CM::DelayModule, delay);
    addBlock(soloStrip, "output", CM::OutputModule, soloOutput);
    m_soloLevel = single("*", soloStrip);

    Level matrixInput = leaves({ { "source", CM::LeftSource } });
    // "/matrix/2/bussend/31/on" gives channel 2, BusSendModule, band 31 and SendOn.
    addBlock(matrixInput, "bussend", CM::BusSendModule,
             single("[0-31]", leaves({ { "gain", CM::SendGain }, { "on", CM::SendOn } })));
    m_matrixLevel = single("*", matrixInput);
}

void OscParser::buildFxLevel()
{
    Level slot = leaves({ { "type", CM::FxEffectType },
                          { "leftsource", CM::FxLeftSource },
                          { "rightsource", CM::FxRightSource },
                          { "left", CM::FxLeft },
                          { "right", CM::FxRight },
                          { "leftmeter", CM::FxLeftMeter },
                          { "rightmeter", CM::FxRightMeter },
                          { "modulationmeter", CM::FxModulationMeter },
                          { "tempometer", CM::FxTempoMeter },
                          { "drywetmix", CM::FxDryWetMix },
                          { "predelay", CM::FxPreDelay },
                          { "decay", CM::FxDecay },
                          { "lopass", CM::FxLoPass },
                          { "hipass", CM::FxHiPass },
                          { "size", CM::FxSize },
                          { "modulationrate", CM::FxModulationRate },
                          { "modulationdepth", CM::FxModulationDepth },
                          { "modulationshape", CM::FxModulationShape },
                          { "earlyreflections", CM::FxEarlyReflections },
                          { "hidamping", CM::FxHiDamping },
                          { "lofrequency", CM::FxLoFrequency },
                          { "lodrive", CM::FxLoDrive },
                          { "lolisten", CM::FxLoListen },
                          { "midfrequency", CM::FxMidFrequency },
                          { "middrive", CM::FxMidDrive },
                          { "midlisten", CM::FxMidListen },
                          { "crossfrequency", CM::FxCrossFrequency },
                          { "hidrive", CM::FxHiDrive },
                          { "hilisten", CM::FxHiListen },
                          { "hiboost", CM::FxHiBoost },
                          { "delay", CM::FxDelay },
                          { "feedback", CM::FxFeedback },
                          { "crossfeedback", CM::FxCrossFeedback },
                          { "diffuser", CM::FxDiffuser },
                          { "echoes", CM::FxEchoes },
                          { "ramp", CM::FxRamp },
                          { "spread", CM::FxSpread },
                          { "width", CM::FxWidth } });
    // The keywords under a band map to the same codes as those directly on the slot: "/fx/2/delay"
    // and "/fx/2/band/1/delay" both set FxDelay, and the second also sets band 1.
    addLevel(slot, "band",
             single("[0-1]", leaves({ { "delay", CM::FxDelay },
                                      { "modulationrate", CM::FxModulationRate },
                                      { "modulationdepth", CM::FxModulationDepth } })));
    m_fxLevel = single("*", slot);
}

void OscParser::buildGraphicEqLevel()
{
    Level equaliser = leaves({ { "on", CM::BlockOn },
                               { "trim", CM::GraphicEqTrim },
                               { "source", CM::LeftSource },
                               { "signal", CM::LeftSignal },
                               { "inputmeter", CM::LeftMeter },
                               { "outputmeter", CM::OutputLeftMeter } });
    // "/graphiceq/1/band/12/gain" gives channel 1, band 12 and BandGain; no module is involved.
    addLevel(equaliser, "band", single("[0-31]", leaves({ { "gain", CM::BandGain } })));
    m_graphicEqLevel = single("*", equaliser);
}

void OscParser::buildAnalyserLevel()
{
    // One source and one input meter serve the whole analyser, whereas "signal" and "outputmeter"
    // need a band, as in "/analyser/0/band/31/signal".
    Level analyser = leaves({ { "source", CM::LeftSource }, { "inputmeter", CM::LeftMeter } });
    addLevel(analyser, "band",
             single("[0-31]", leaves({ { "signal", CM::LeftSignal }, { "outputmeter", CM::OutputLeftMeter } })));
    m_analyserLevel = single("*", analyser);
}

// Builds the levels below the io ports. They do not name their port; buildMaps adds it as a module
// code when it hangs them into the tree, which lets portixmadi and host share one level.
void OscParser::buildIoLevels()
{
    m_localLevel = leaves({ { "gainswitch", CM::IoGainSwitch } });
    addLevel(m_localLevel, "input",
             single("*", leaves({ { "signal", CM::LeftSignal },
                                  { "gain", CM::IoGain },
                                  { "phantom", CM::IoPhantom },
                                  { "meter", CM::LeftMeter } })));
    addLevel(m_localLevel, "output",
             single("*", leaves({ { "source", CM::LeftSource },
                                  { "outputtrim", CM::IoOutputTrim },
                                  { "meter", CM::OutputLeftMeter } })));

    addLevel(m_localAesLevel, "input",
             single("*", leaves({ { "signal", CM::LeftSignal },
                                  { "inputsrc", CM::IoInputSrc },
                                  { "meter", CM::LeftMeter } })));
    addLevel(m_localAesLevel, "output",
             single("*", leaves({ { "source", CM::LeftSource },
                                  { "outputtrim", CM::IoOutputTrim },
                                  { "samplerate", CM::IoOutputSampleRate },
                                  { "meter", CM::OutputLeftMeter } })));

    // Also the socket levels of a rack-type expansion slot.
    const Level portInput = single("*", leaves({ { "signal", CM::LeftSignal }, { "meter", CM::LeftMeter } }));
    const Level portOutput = single("*", leaves({ { "source", CM::LeftSource },
                                                  { "outputtrim", CM::IoOutputTrim },
                                                  { "meter", CM::OutputLeftMeter } }));
    addLevel(m_portSocketLevel, "input", portInput);
    addLevel(m_portSocketLevel, "output", portOutput);

    addLevel(m_oscillatorLevel, "input",
             single("*", leaves({ { "signal", CM::LeftSignal },
                                  { "trim", CM::IoOscillatorTrim },
                                  { "frequency", CM::IoOscillatorFrequency },
                                  { "pattern", CM::IoOscillatorPattern },
                                  { "meter", CM::LeftMeter } })));

    // Reached by a bare number after the expansion slot: "/io/exo/1/7/signal" is channel 7.
    const Level slotChannel = leaves({ { "signal", CM::LeftSignal },
                                       { "source", CM::LeftSource },
                                       { "inputmeter", CM::LeftMeter },
                                       { "outputmeter", CM::OutputLeftMeter } });

    // Describes one unit under "madi". The unit's number goes into the band, which leaves the
    // channel free for the socket: "/io/exo/1/madi/2/input/7/gain" gives band 2 and channel 7.
    Level device = leaves({ { "channelcount", CM::IoChannelCount },
                            { "srmode", CM::IoSrMode },
                            { "devicetype", CM::IoDeviceType },
                            { "racktype", CM::IoRackType },
                            { "rackversion", CM::IoRackVersion },
                            { "requesttallies", CM::IoRequestTallies } });
    addLevel(device, "input",
             single("*", leaves({ { "exosignal", CM::IoExoSignal },
                                  { "gain", CM::IoGain },
                                  { "phantom", CM::IoPhantom },
                                  { "inputsrc", CM::IoInputSrc },
                                  { "receivedrate", CM::IoReceivedRate },
                                  { "pad", CM::IoInputPad } })));
    addLevel(device, "output",
             single("*", leaves({ { "exoreceiver", CM::IoExoReceiver },
                                  { "pad", CM::IoOutputPad },
                                  { "samplerate", CM::IoOutputSampleRate } })));
    // With "*" beside "input" and "output", parse writes channel 0 when it meets either word; the
    // socket number that follows overwrites it.
    addLevel(device, "*",
             leaves({ { "audiocard", CM::IoAudioCard },
                      { "rackvoltage1", CM::IoRackVoltage1 },
                      { "rackvoltage2", CM::IoRackVoltage2 } }));

    m_rackLevel = leaves({ { "exotype", CM::IoExoType }, { "requeststatus", CM::IoRequestStatus } });
    addLevel(m_rackLevel, "*", slotChannel);
    addLevel(m_rackLevel, "madi", single("[0-3]", device));
    addLevel(m_rackLevel, "input", portInput);
    addLevel(m_rackLevel, "output", portOutput);

    // In this level "signal" and "source" exist only under the bare channel number, not under
    // "input" or "output" as in the rack level.
    m_networkLevel = leaves({ { "exotype", CM::IoExoType },
                              { "networkid", CM::IoNetworkId },
                              { "requeststatus", CM::IoRequestStatus } });
    addLevel(m_networkLevel, "*", slotChannel);
    addLevel(m_networkLevel, "input",
             single("*", leaves({ { "gain", CM::IoGain },
                                  { "phantom", CM::IoPhantom },
                                  { "inputsrc", CM::IoInputSrc },
                                  { "receivedrate", CM::IoReceivedRate },
                                  { "pad", CM::IoInputPad } })));
    addLevel(m_networkLevel, "output",
             single("*", leaves({ { "outputtrim", CM::IoOutputTrim },
                                  { "pad", CM::IoOutputPad },
                                  { "samplerate", CM::IoOutputSampleRate } })));
}

void OscParser::buildMaps()
{
    // A parent keeps the copy of a child taken at insertion, so a new exo level reaches
    // the root only through a new io level.
    m_exoLevel.clear();
    // The digits are ordinary keywords here and not an index: "1" is matched literally, and its
    // code sets the module to Exo1Port.
    addBlock(m_exoLevel, "1", CM::Exo1Port, m_exoRack[0] ? m_rackLevel : m_networkLevel);
    addBlock(m_exoLevel, "2", CM::Exo2Port, m_exoRack[1] ? m_rackLevel : m_networkLevel);

    // addBlock adds to a key instead of replacing it, so without clearing, a rebuild would leave
    // the old subtree and code beside the new ones.
    m_ioLevel.clear();
    addBlock(m_ioLevel, "local", CM::LocalPort, m_localLevel);
    addBlock(m_ioLevel, "localaes", CM::LocalAesPort, m_localAesLevel);
    // "exo" has no code of its own; the port comes from the digit one level below.
    addLevel(m_ioLevel, "exo", m_exoLevel);
    addBlock(m_ioLevel, "portixmadi", CM::PortixMadiPort, m_portSocketLevel);
    addBlock(m_ioLevel, "host", CM::HostPort, m_portSocketLevel);
    addBlock(m_ioLevel, "oscillator", CM::OscillatorPort, m_oscillatorLevel);
    // A plain 0 sets the parameter and leaves the module alone, whereas the wordclock code below
    // carries its port in the upper bits.
    m_ioLevel.insert(QStringLiteral("master"), ClockParameter);
    m_ioLevel.insert(QStringLiteral("wordclock"), (CM::WordClockPort << ModuleShift) | ClockParameter);

    m_rootMap.clear();
    addLevel(m_rootMap, "system", m_systemLevel);
    addLevel(m_rootMap, "channel", m_channelLevel);
    addLevel(m_rootMap, "solo", m_soloLevel);
    addLevel(m_rootMap, "fx", m_fxLevel);
    addLevel(m_rootMap, "graphiceq", m_graphicEqLevel);
    addLevel(m_rootMap, "analyser", m_analyserLevel);
    // The monitor has no addresses below its group keyword.
    m_rootMap.insert(QStringLiteral("monitor"), int(CM::MonitorMessage));
    addLevel(m_rootMap, "matrix", m_matrixLevel);
    addLevel(m_rootMap, "io", m_ioLevel);

    // parse reads this map by name and oscPath searches it by value, so a group needs an entry
    // both here and in the root map.
    m_groupMap.clear();
    m_groupMap.insert(QStringLiteral("system"), CM::SystemMessage);
    m_groupMap.insert(QStringLiteral("channel"), CM::ChannelMessage);
    m_groupMap.insert(QStringLiteral("solo"), CM::SoloChannelMessage);
    m_groupMap.insert(QStringLiteral("analyser"), CM::AnalyserMessage);
    m_groupMap.insert(QStringLiteral("fx"), CM::EffectMessage);
    m_groupMap.insert(QStringLiteral("graphiceq"), CM::GraphicEqMessage);
    m_groupMap.insert(QStringLiteral("matrix"), CM::MatrixInputMessage);
    m_groupMap.insert(QStringLiteral("monitor"), CM::MonitorMessage);
    m_groupMap.insert(QStringLiteral("io"), CM::IoMessage);
}

// Slots count from 0 here, while their addresses are "1" and "2". Addresses of the slot parsed or
// written afterwards follow the new type.
void OscParser::setExoType(int slot, bool rack)
{
    if (slot < 0 || slot >= ExoSlotCount) {
        qWarning().noquote() << QStringLiteral("OscParser: no expansion slot %1").arg(slot);
        return;
    }
    // Setting the same type again skips the rebuild of the whole tree.
    if (m_exoRack[slot] == rack)
        return;
    m_exoRack[slot] = rack;
    buildMaps();
}

// The packet is taken by value so that separate can shorten it. Fields are written during the
// walk, so an address that leads nowhere leaves the message with what was set up to that point.
void OscParser::parse(ConsoleMessage* message, QByteArray packet) const
{
    QVariant value;
    separate(&packet, &value);
    // Without a comma in the packet the value is still an invalid QVariant, and the message
    // receives it as such.
    message->setValue(value);

    // The leading slash yields an empty first segment: "/channel/5/type" splits into "",
    // "channel", "5" and "type". The text is lowered because the tree keys are lower case.
    const QStringList segments = QString::fromUtf8(packet).toLower().split(QLatin1Char('/'));
    if (segments.size() < MinimumSegments || !segments.first().isEmpty())
        return;

    const QString& group = segments.at(1);
    // An unknown group also falls back to SystemMessage, so the type alone cannot tell it from
    // "/system"; the root map decides that next. The message keeps the system type in both cases.
    message->setMessageType(CM::MessageType(m_groupMap.value(group, CM::SystemMessage)));
    if (message->messageType() == CM::SystemMessage && !m_rootMap.contains(group))
        return;

    // For "monitor" this is a code and not a level, so the loop does not run and the message
    // carries just its type and value.
    QVariant node = m_rootMap.value(group);
    for (int i = 2; i < segments.size() && isLevel(node); ++i) {
        // entry and index point into this map. The local copy keeps them valid when node is given
        // a new value below.
        const Level level = node.toMap();
        const QString& segment = segments.at(i);

        if (level.contains(Wildcard)) {
            // The channel is written even for a word: the levels that hold "*" beside
            // keywords read a word with channel 0.
            bool isNumber = false;
            const int number = segment.toInt(&isNumber, 10);
            message->setChannel(isNumber ? quint16(number) : 0);
            if (isNumber) {
                node = level.value(Wildcard);
                continue;
            }
        }

        auto entry = level.constFind(segment);
        if (entry != level.cend()) {
            // A block key has two entries: the subtree moves node down and the code sets the
            // module. A leaf has one entry and leaves node where it is, so a segment after a leaf
            // is looked up in the leaf's own level.
            for (; entry != level.cend() && entry.key() == segment; ++entry) {
                if (isLevel(entry.value()))
                    node = entry.value();
                else
                    applyCode(message, entry.value().toInt());
            }
            continue;
        }

        const auto index = indexPattern(level);
        if (index != level.cend()) {
            bool isNumber = false;
            const int number = segment.toInt(&isNumber, 10);
            message->setBand(isNumber ? quint8(number) : 0);
            // A word where a number is expected ends the walk, with band 0 already written.
            if (!isNumber)
                return;
            node = index.value();
        }
        // Anything else is skipped and the next segment is looked up in the same level.
    }
}

// Cuts the packet down to its address and hands back the first argument. The argument part is
// copied out before the cut, and the zero padding is removed last, as the address may end in up to
// four zeros before the comma.
void OscParser::separate(QByteArray* packet, QVariant* value)
{
    const int comma = packet->indexOf(',');
    if (comma >= 0) {
        const QByteArray tags = packet->mid(comma);
        packet->truncate(comma);
        *value = getOscValue(tags, 0);
    }
    const int end = packet->indexOf('\0');
    if (end >= 0)
        packet->truncate(end);
}

// Returns the argument at the index, counted from 0, by stepping over those before it, since their
// sizes follow from the tags and partly from the data. A missing argument, a truncated number and
// a type without a conversion come back as integer 0, which the caller cannot tell from a 0 that
// was sent.
QVariant OscParser::getOscValue(QByteArray data, int index)
{
    const QVariant zero(0);
    // The tag text must begin with a comma and end in a zero; without the zero there is no telling
    // where the arguments start.
    const int tagEnd = data.indexOf('\0');
    if (tagEnd < 0 || !data.startsWith(','))
        return zero;
    const QByteArray types = data.mid(1, tagEnd - 1);
    if (index < 0)
        return zero;

    // 64-bit positions: a blob length read from the data may be anything up to 4 GiB.
    const qint64 start = qMin<qint64>(alignedUp(qint64(tagEnd) + 1), data.size());
    // Offsets count from the comma. For ",i" the zero is at 2 and the arguments start at 4; for
    // ",iii" it is at 4 and they start at 8. If the padding is cut short, start is held at the end
    // of the data and size becomes 0.
    const char* arguments = data.constData() + start;
    const qint64 size = data.size() - start;
    auto fits = [size](qint64 position, qint64 bytes) { return position + bytes <= size; };

    qint64 position = 0;
    // The test of position also serves the memchr calls below, which then have at least one byte
    // to search.
    for (int k = 0; k < types.size() && position < size; ++k) {
        const char type = types.at(k);
        const ArgumentKind kind = argumentKind(type);
        if (kind == ArgumentKind::Unknown)
            return zero;

        if (k == index) {
            switch (type) {
            case 'i':
                if (!fits(position, OscWordSize))
                    return zero;
                // The word is kept unsigned: FF FF FF FE reads as 4294967294.
                return QVariant(qFromBigEndian<quint32>(arguments + position));
            case 'f': {
                if (!fits(position, OscWordSize))
                    return zero;
                // The bytes are put in host order as an integer first; memcpy then carries the bit
                // pattern into the float without a numeric conversion.
                const quint32 bits = qFromBigEndian<quint32>(arguments + position);
                float number;
                std::memcpy(&number, &bits, sizeof(number));
                return QVariant(number);
            }
            case 's':
            case 'S': {
                const char* text = arguments + position;
                const void* end = std::memchr(text, '\0', size_t(size - position));
                // Text comes back as a QByteArray, but an empty or unterminated string as a null
                // QString, so the type of the result differs.
                if (!end || end == text)
                    return QVariant(QString());
                return QVariant(QByteArray(text, int(static_cast<const char*>(end) - text)));
            }
            // Types such as 'T', 'h' or 'b' can be stepped over but have no conversion here.
            default:
                return zero;
            }
        }

        switch (kind) {
        case ArgumentKind::Word:
            position += OscWordSize;
            break;
        case ArgumentKind::Long:
            position += OscLongSize;
            break;
        // The tag itself is the whole argument, so nothing is taken from the data.
        case ArgumentKind::Empty:
            break;
        case ArgumentKind::String: {
            const char* text = arguments + position;
            const void* end = std::memchr(text, '\0', size_t(size - position));
            if (!end)
                return zero;
            // The 1 counts the terminator, and the alignment below adds the padding: "abc" takes 4
            // bytes, "abcd" takes 8.
            position += static_cast<const char*>(end) - text + 1;
            break;
        }
        case ArgumentKind::Blob:
            if (!fits(position, OscWordSize))
                return zero;
            // The length word comes before the bytes: a blob of 5 takes 4 + 5 = 9, aligned to 12.
            // A length near 4 GiB stays positive in 64 bits and is caught by the check after the
            // switch.
            position += OscWordSize + qint64(qFromBigEndian<quint32>(arguments + position));
            break;
        case ArgumentKind::Unknown:
            return zero;
        }
        // Whatever ran past the end leaves nothing to read for this or any later argument.
        if (position > size)
            return zero;
        // This may step past the end when the final padding is missing; the loop condition then
        // ends the walk.
        position = alignedUp(position);
    }
    return zero;
}

bool OscParser::oscMatches(QByteArray path, QByteArray pattern)
{
    const int wildcard = pattern.indexOf('*');
    if (wildcard >= 0) {
        if (path.size() < wildcard)
            return false;
        if (path.size() == wildcard) {
            path.append('*');
        } else {
            path[wildcard] = '*';
            const int slash = path.indexOf('/', wildcard + 1);
            const int end = slash >= 0 ? slash : path.size();
            // Removes the rest of the segment after its first character; for a single digit the
            // count is 0.
            path.remove(wildcard + 1, end - wildcard - 1);
        }
    }
    // The pattern is compared as a prefix, by characters and not by segments. A shorter path is
    // left as it is and fails the comparison.
    if (path.size() > pattern.size())
        path.truncate(pattern.size());
    return path.toLower() == pattern.toLower();
}

// Descends one level per round and adds one segment each time until it reaches a code. For
// EqModule, channel 5, band 2 and DynThreshold it writes "/channel/5/eq/band/2/threshold": the
// number, the block found by module, "band" because its subtree holds the parameter, the band
// number, and the leaf.
QByteArray OscParser::oscPath(const ConsoleMessage* message) const
{
    // An empty path is the sign of failure; MeterList::addMeter, for one, then makes no
    // subscription.
    if (!message->isValid())
        return QByteArray();

    QString group;
    for (auto it = m_groupMap.cbegin(); it != m_groupMap.cend(); ++it) {
        if (it.value() == message->messageType()) {
            group = it.key();
            break;
        }
    }
    QVariant node = m_rootMap.value(group);
    QByteArray path = '/' + group.toUtf8();

    const int parameter = message->parameter();
    const CM::MessageType type = message->messageType();
    // Says whether the next code to look for is the block's or the parameter's. Io messages and
    // channel messages with a module need the block first, because the same parameter can occur in
    // several blocks. The other groups are searched by parameter from the start.
    bool byModule = type == CM::IoMessage || (type == CM::ChannelMessage && message->module() != 0);

    do {
        const Level level = asLevel(node);
        // The monitor group (and the type without a group) has no level to write from.
        if (level.isEmpty()) {
            logEncodingError(*message);
            return QByteArray();
        }

        QString keyword;
        if (level.contains(Wildcard)) {
            keyword = QString::number(message->channel());
            node = level.value(Wildcard);
            if (level.size() >= 2) {
                // A level with "*" beside keywords: a keyword that leads to the parameter
                // wins over the number.
                for (auto it = level.cbegin(); it != level.cend(); ++it) {
                    // "*" comes first in key order, so the number stays when the subtree under it
                    // holds the parameter: LeftSignal on a rack slot is written
                    // "/io/exo/1/7/signal", although "input" has a "signal" too. A keyword is
                    // taken when the numbered subtree lacks the parameter.
                    if (findParameter(it.value(), quint8(parameter))) {
                        if (it.key() != Wildcard) {
                            keyword = it.key();
                            node = it.value();
                        }
                        break;
                    }
                }
            }
        } else if (const auto coded = codeEntry(level, byModule ? blockCode(message->module()) : parameter);
                   coded != level.cend()) {
            // A block keyword's subtree is met before its code.
            keyword = coded.key();
            node = level.value(keyword);
            // The block is settled, so the levels below it are searched by parameter.
            byModule = false;
        } else if (const auto index = indexPattern(level); index != level.cend()) {
            // The number takes the place of the pattern key, so "[0-3]" itself does not appear in
            // the path.
            keyword = QString::number(message->band());
            node = index.value();
        } else {
            // No key here carries the wanted code, so the first subtree in key order that contains
            // the parameter is taken. This is how "exo" is reached; byModule stays set, and the
            // port code is matched one level down. If no subtree fits, the last entry is used, so
            // the walk still goes on to an end.
            auto chosen = std::prev(level.cend());
            for (auto it = level.cbegin(); it != level.cend(); ++it) {
                if (isLevel(it.value()) && findParameter(it.value(), quint8(parameter))) {
                    chosen = it;
                    break;
                }
            }
            keyword = chosen.key();
            node = chosen.value();
        }
        path += '/' + keyword.toUtf8();
    } while (isLevel(node));

    // A leaf that does not equal the parameter is logged, yet the path is still returned.
    if (node.toInt() != parameter)
        logEncodingError(*message);
    return path;
}

QByteArray OscParser::toOsc(const ConsoleMessage* message) const
{
    return toOsc(oscPath(message), message->value());
}

QByteArray OscParser::toOsc(QByteArray path, QVariant value)
{
    // The address must fill whole groups of 4 bytes before the tags, because getOscValue counts
    // its alignment from the comma.
    appendPadding(path);
    return path + encodeOscValue(value);
}

// Builds the tag text and a single argument. The integer 1 becomes 2C 69 00 00 00 00 00 01.
QByteArray OscParser::encodeOscValue(QVariant value)
{
    // What is neither a float nor a QString goes out as an integer, a double or a bool included.
    char type = 'i';
    if (value.userType() == QMetaType::Float)
        type = 'f';
    else if (value.userType() == QMetaType::QString)
        type = 's';

    QByteArray encoded;
    encoded.append(',');
    encoded.append(type);
    // Comma, tag and two zeros fill 4 bytes, so the argument starts aligned.
    encoded.append(2, '\0');

    if (type == 'f') {
        const float number = value.value<float>();
        quint32 bits;
        std::memcpy(&bits, &number, sizeof(bits));
        appendBigEndian(encoded, bits);
    } else if (type == 's') {
        encoded.append(value.toString().toUtf8());
        appendPadding(encoded);
    } else {
        bool ok = false;
        const int number = value.toInt(&ok);
        // Gives back nothing instead of a tag without its argument; toOsc then yields the bare
        // padded address, as for a message whose value is invalid.
        if (!ok)
            return QByteArray();
        appendBigEndian(encoded, quint32(number));
    }
    return encoded;
}

// Tells whether the parameter occurs anywhere at or below a node. A block code with a module above
// 0 is larger than 255 and cannot equal the parameter, but the block's subtree is searched.
bool OscParser::findParameter(QVariant value, unsigned char parameter)
{
    if (!isLevel(value))
        return value.toInt() == parameter;
    const Level level = value.toMap();
    // The codes of this level are tested before descending; the order saves work and does not
    // change the result.
    for (auto it = level.cbegin(); it != level.cend(); ++it) {
        if (!isLevel(it.value()) && it.value().toInt() == parameter)
            return true;
    }
    for (auto it = level.cbegin(); it != level.cend(); ++it) {
        if (findParameter(it.value(), parameter))
            return true;
    }
    return false;
}

// Walks the tree as it stands, so the io addresses in the list depend on the types last given to
// setExoType.
QStringList OscParser::listMessages() const
{
    QStringList list;
    listMap(&list, QString(), m_rootMap);
    return list;
}

void OscParser::listMap(QStringList* list, QString prefix, Level level)
{
    for (auto it = level.cbegin(); it != level.cend(); ++it) {
        const QString address = prefix + QLatin1Char('/') + it.key();
        // A block key comes up twice: its subtree is listed, and its code, with low bits of 0xFF,
        // is passed over, since a block name alone sets no parameter.
        if (isLevel(it.value())) {
            listMap(list, address, it.value().toMap());
        } else if ((it.value().toInt() & ParameterMask) != ParameterMask) {
            list->append(address);
        }
    }
}

} // namespace EMS
