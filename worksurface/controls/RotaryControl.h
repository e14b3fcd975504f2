/*
 * Declares the encoder control that QML drives and reads. Touch and press are writable properties
 * that report to the host, rotate() reports steps without keeping a position, and the colour is
 * read-only because the host sets it. handle() takes ring colours and nothing else.
 */
#pragma once

#include "worksurface/bindings/RotaryBinding.h"
#include "worksurface/controls/SurfaceControlBase.h"

#include <QColor>

namespace Kestrune::Worksurface {

// An on-screen encoder with its push switch and its coloured ring.
class RotaryControl : public SurfaceControlBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::RotaryBinding::RotaryType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool touched READ touched WRITE setTouched NOTIFY touchedChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY pressedChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    using SurfaceControlBase::SurfaceControlBase;

    RotaryBinding::RotaryType type() const { return m_type; }
    void setType(RotaryBinding::RotaryType type);
    bool touched() const { return m_touched; }
    void setTouched(bool touched);
    bool pressed() const { return m_pressed; }
    // Reports to the host only when the state changes, unlike setTouched().
    void setPressed(bool pressed);
    QColor color() const { return m_color; }

    // Steps as the encoder reports them, negative to the left.
    Q_INVOKABLE void rotate(signed char amount);

    bool handle(unsigned char section, const SerialMessage& message) override;

signals:
    void typeChanged();
    void touchedChanged();
    void pressedChanged();
    void colorChanged();

protected:
    quint8 deviceId() const override;
    void onControlIdChanged() override;
    void onActiveStatusChanged() override;

private:
    // The LED id of the ring, apart from deviceId(), which stands for the encoder itself; colour
    // messages are matched and requested by this one.
    quint8 ringId() const;

    RotaryBinding::RotaryType m_type = RotaryBinding::None;
    bool m_touched = false;
    bool m_pressed = false;
    QColor m_color = QColor(0, 0, 0);
};

} // namespace Kestrune::Worksurface
