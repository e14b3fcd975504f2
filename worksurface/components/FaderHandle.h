#pragma once

#include "worksurface/components/FaderType.h"
#include "worksurface/serial/FaderMode.h"

#include <QObject>

namespace Kestrune::Worksurface {

class IFader;

// What a binding holds of a fader. Its send operations may be called from any thread: they
// only emit signals that reach the fader queued, on the fader's thread, and are skipped
// once the handle has been released. sendMode and touched() call the fader directly.
class FaderHandle : public QObject
{
    Q_OBJECT

public:
    // context is the object whose thread the fader lives in, the fader itself.
    FaderHandle(IFader* fader, QObject* context);

    void release();
    bool isFor(FaderType type, quint8 sectionIndex, quint8 index) const;
    bool touched() const;
    void sendMode(FaderMode mode);
    void sendFaderPosition(quint16 position);
    void sendFaderDetent(quint16 position);
    void sendFaderBackstop(quint16 position);
    void sendFaderLockEnabled(bool enabled);
    void sendFaderLockPosition(quint16 position);

    // The fader is going away: the handle forgets it without calling back.
    void detach() { m_fader = nullptr; }

signals:
    void faderMoved(quint16 to_position);
    void faderTouched(bool touched);
    void internalSendFaderPosition(quint16 position);
    void internalSendFaderDetent(quint16 position);
    void internalSendFaderBackstop(quint16 position);
    void internalSendFaderLockEnabled(bool enabled);
    void internalSendFaderLockPosition(quint16 position);

private:
    IFader* m_fader;
};

} // namespace Kestrune::Worksurface
