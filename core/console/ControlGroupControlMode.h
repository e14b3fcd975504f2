#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace KestruneCore {

// A control group drives fader, mute and solo of its members; a mute group holds its fader
// at 0 dB and drives only mute and solo.
enum class ControlGroupControlMode : qint32
{
    ControlGroup = 0,
    MuteGroup = 1,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::ControlGroupControlMode)
