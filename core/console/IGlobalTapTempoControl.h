#pragma once

#include <QObject>

namespace KestruneCore {

// The session's global tap tempo as the delay effects and the tap-tempo control see it.
class IGlobalTapTempoControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IGlobalTapTempoControl() override = default;

    virtual int globalTapTempo() const = 0;
    virtual void setGlobalTapTempo(int tempo) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

signals:
    void globalTapTempoChanged();
    void enabledChanged();
};

} // namespace KestruneCore
