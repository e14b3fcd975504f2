#pragma once

#include <QString>

namespace Kestrune {

// A channel's state in one read. A channel that was not found has a null name and every
// other field false or 0.
struct InterfaceChannelInfo
{
    QString name;
    // Stereo mode is plain stereo; mono, LCR and LRM give false.
    bool stereo = false;
    bool muted = false;
    bool soloed = false;
    // Muted by its own mute or by a muted control group it belongs to.
    bool totalMuted = false;
    float faderGain = 0.0f;
    // The sum of the gains of the control groups the channel belongs to.
    float controlGroupGain = 0.0f;
};

} // namespace Kestrune
