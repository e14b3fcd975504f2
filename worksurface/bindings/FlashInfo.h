#pragma once

#include <QObject>

namespace Kestrune::Worksurface {

// The flash group of rotary and LED bindings: on or off, and the period in milliseconds.
class FlashInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)

public:
    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged();
    }
    int interval() const { return m_interval; }
    void setInterval(int interval)
    {
        if (interval == m_interval)
            return;
        m_interval = interval;
        emit intervalChanged();
    }
    // A negative period flashes nothing.
    quint32 intervalMs() const { return m_interval > 0 ? static_cast<quint32>(m_interval) : 0; }

signals:
    void enabledChanged();
    void intervalChanged();

private:
    bool m_enabled = false;
    int m_interval = 0;
};

} // namespace Kestrune::Worksurface
