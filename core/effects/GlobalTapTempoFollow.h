#pragma once

#include "core/console/IGlobalTapTempoControl.h"

#include <QPointer>

// The link of the delay kinds to the session's global tap tempo.
namespace KestruneCore::GlobalTapTempoFollow {

inline int tempo(const IGlobalTapTempoControl* control)
{
    return control ? control->globalTapTempo() : 0;
}

// Asks the session, through the control, to take a new tempo; the announcement comes
// back to every attached kind through the control.
inline void request(IGlobalTapTempoControl* control, int tempo, bool forced)
{
    if (!control)
        return;
    if (control->globalTapTempo() == tempo && !forced)
        return;
    control->setGlobalTapTempo(tempo);
}

// One beat of the tempo, in seconds.
inline float beatLength(int tempo)
{
    return static_cast<float>(tempo) / 1000.0f;
}

// Replaces the kind's control: drops every connection from the old one, relays the new
// one's tempo signal and follows it, then announces the tempo once. The pointer clears
// itself should the session's control go first.
template <typename Kind>
void attach(Kind* kind, QPointer<IGlobalTapTempoControl>& current, IGlobalTapTempoControl* control)
{
    if (current)
        QObject::disconnect(current, nullptr, kind, nullptr);
    current = control;
    if (!control)
        return;
    QObject::connect(control, &IGlobalTapTempoControl::globalTapTempoChanged, kind, &Kind::globalTapTempoChanged);
    QObject::connect(control, &IGlobalTapTempoControl::globalTapTempoChanged, kind,
                     &Kind::updateDelayFromGlobalTapTempo);
    emit kind->globalTapTempoChanged();
}

} // namespace KestruneCore::GlobalTapTempoFollow
