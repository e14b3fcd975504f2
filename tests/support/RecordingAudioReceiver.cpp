/*
 * Turns the operations an owner performs on an input point into lines of text in one list, so a
 * test can compare them in order.
 */
#include "tests/support/RecordingAudioReceiver.h"

void RecordingAudioReceiver::setEnabled(bool enabled)
{
    calls << QStringLiteral("setEnabled(%1)").arg(enabled ? "true" : "false");
}

void RecordingAudioReceiver::setStereoMode(Kestrune::Core::ChannelMode mode)
{
    calls << QStringLiteral("setStereoMode(%1)").arg(int(mode));
}

void RecordingAudioReceiver::copy(const Kestrune::Core::ICopyableAudioReceiver&,
                                  const Kestrune::Core::SocketCopyScope&)
{
    calls << QStringLiteral("copy");
}
