#pragma once

#include <QObject>

#include <cmath>

namespace Kestrune::Worksurface {

// The lock group of a fader binding: while enabled the fader is held at the value, in dB.
class FaderLockInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY valueChanged)

public:
    static constexpr float DeadBand = 0.1f;

    using QObject::QObject;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged();
    }
    float value() const { return m_value; }
    // Changes within the dead band are none.
    void setValue(float value)
    {
        if (std::fabs(value - m_value) <= DeadBand)
            return;
        m_value = value;
        emit valueChanged();
    }

signals:
    void enabledChanged();
    void valueChanged();

private:
    bool m_enabled = false;
    float m_value = -150.0f;
};

} // namespace Kestrune::Worksurface
