/*
 * Looks up the default gain from a source leg to a bus leg in a fixed table, with source legs as
 * rows and bus legs as columns. Both lookups turn a format into the index of its first leg, add
 * the leg and read the table through gainAt(), which gives 0 for anything off its edge. A format
 * without an index gives 0 as well, so a caller can't tell an unknown format from a node that is
 * silent by default.
 */
#include "engine/mirror/MixMatrix.h"

namespace EMS {

namespace {

// Linear gains: 0.7079 is -3 dB, 0.5012 -6 dB, 0.8913 -1 dB, 0.3981 -8 dB, 0.2511 -12 dB.
constexpr float DefaultGains[MixMatrix::Size][MixMatrix::Size] = {
    { 1.0f, 0.7079f, 0.7079f, 0.7079f, 0.0f, 0.7079f, 0.7079f, 0.0f, 0.7079f, 0.0f, 0.7079f, 0.0f, 0.7079f, 0.0f,
      0.0f, 0.0f },
    { 0.5012f, 1.0f, 0.0f, 0.8913f, 0.3981f, 0.0f, 0.8913f, 0.3981f, 0.0f, 0.2511f, 0.8913f, 0.3981f, 0.0f,
      0.3548f, 0.0f, 0.5012f },
    { 0.5012f, 0.0f, 1.0f, 0.0f, 0.3981f, 0.8913f, 0.0f, 0.3981f, 0.8913f, 0.2511f, 0.0f, 0.3981f, 0.8913f, 0.0f,
      0.3548f, 0.5012f },
    { 0.2511f, 0.4467f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0.2511f, 0.3162f, 0.3162f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0.2511f, 0.0f, 0.4467f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f },
    { 0.2511f, 0.4467f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0.2511f, 0.3162f, 0.3162f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0.2511f, 0.0f, 0.4467f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f },
    { 0.2511f, 0.2371f, 0.2371f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.7079f, 0.7079f,
      0.5012f },
    { 0.1778f, 0.3162f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0.1778f, 0.2239f, 0.2239f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    { 0.1778f, 0.0f, 0.3162f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f },
    { 0.1778f, 0.1585f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5012f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f },
    { 0.1778f, 0.0f, 0.1585f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5012f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f },
    { 0.1778f, 0.3162f, 0.3162f, 0.3548f, 0.3548f, 0.3548f, 0.3548f, 0.3548f, 0.3548f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
      0.0f, 1.0f },
};

} // namespace

// Mono into the left leg of a stereo bus reads row 0, column 1 and gives 0.7079; the left stereo
// leg into mono reads row 1, column 0 and gives 0.5012.
float MixMatrix::defaultNodeGain(Kestrune::Engine::AudioMode sourceMode, quint8 sourceLeg,
                                 Kestrune::Engine::AudioMode destinationMode, quint8 destinationLeg)
{
    const quint8 sourceBase = audioModeIndex(sourceMode);
    const quint8 destinationBase = audioModeIndex(destinationMode);
    if (sourceBase == NoIndex || destinationBase == NoIndex)
        return 0.0f;
    // The leg has to belong to its mode: leg 2 of Stereo would give 1 + 2 = 3, which is the first
    // LeftCentreRight leg.
    return gainAt(sourceBase + sourceLeg, destinationBase + destinationLeg);
}

float MixMatrix::defaultNodeGain(int sourceFormat, int sourceLeg, int destinationFormat, int destinationLeg)
{
    const int sourceBase = nodeIndex(sourceFormat);
    const int destinationBase = nodeIndex(destinationFormat);
    // Has to come before the leg is added: -1 plus leg 1 would be 0, the valid mono row.
    if (sourceBase < 0 || destinationBase < 0)
        return 0.0f;
    return gainAt(sourceBase + sourceLeg, destinationBase + destinationLeg);
}

// LeftRightPlusMono starts at the stereo base, so its first two legs get the stereo gains.
quint8 MixMatrix::audioModeIndex(Kestrune::Engine::AudioMode mode)
{
    switch (mode) {
    case Kestrune::Engine::AudioMode::Mono: return 0;
    case Kestrune::Engine::AudioMode::Stereo:
    case Kestrune::Engine::AudioMode::LeftRightPlusMono: return 1;
    case Kestrune::Engine::AudioMode::LeftCentreRight: return 3;
    }
    return NoIndex;
}

// Each format starts after the legs of all smaller ones, so five legs start at 1 + 2 + 3 + 4 = 10.
int MixMatrix::nodeIndex(int legCount)
{
    switch (legCount) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    case 4: return 6;
    case 5: return 10;
    default: return -1;
    }
}

float MixMatrix::gainAt(int row, int column)
{
    // A negative leg is as far off the table as one past its end.
    if (row < 0 || column < 0 || row >= Size || column >= Size)
        return 0.0f;
    return DefaultGains[row][column];
}

} // namespace EMS
