#pragma once

#include "core/io/SyncSourceOption.h"

#include <QObject>

namespace Kestrune::Core {
class IMeterPreferences;
class ISamplerateSource;
} // namespace Kestrune::Core

namespace KestruneCore {

// The open session: the session-wide settings that the console model reads and writes.
class ISession : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISession() override = default;

    // The tempo kept in the session-wide record; 0 while no record is loaded.
    virtual int globalTapTempo() const = 0;
    // Ignored while no record is loaded; otherwise clamped to 10..5000 and stored when it differs.
    virtual void setGlobalTapTempo(int tempo) = 0;
    // The on/off switch of the global tap tempo; false while no record is loaded.
    virtual bool globalTapTempoEnabled() const = 0;
    // Ignored while no record is loaded; otherwise stored when it differs.
    virtual void enableGlobalTapTempo(bool enabled) = 0;
    // The source of the session's sample rate; not owned by the caller.
    virtual Kestrune::Core::ISamplerateSource* samplerateSource() const = 0;
    // The meter ballistics of the session; not owned by the caller.
    virtual Kestrune::Core::IMeterPreferences* meterPreferences() const = 0;

signals:
    void globalTapTempoChanged();
    void globalTapTempoEnabledChanged();
    void syncSourceChanged(Kestrune::SyncSourceOption newSyncSource);
};

} // namespace KestruneCore
