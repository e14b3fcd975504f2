/*
 * Declares a receive-only LED control: QML can read the colour but not write it, since it comes
 * from the host. The type, together with the section and index of the base, picks the LED.
 * Changing any of them requests the last colour for the new LED.
 */
#pragma once

#include "worksurface/bindings/RgbLedBinding.h"
#include "worksurface/controls/SurfaceControlBase.h"

#include <QColor>

namespace Kestrune::Worksurface {

// An on-screen colour LED (a rotary button's or a logo's), lit by the host.
class RgbLedControl : public SurfaceControlBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::RgbLedBinding::RgbLedType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    using SurfaceControlBase::SurfaceControlBase;

    RgbLedBinding::RgbLedType type() const { return m_type; }
    void setType(RgbLedBinding::RgbLedType type);
    QColor color() const { return m_color; }

    bool handle(unsigned char section, const SerialMessage& message) override;

signals:
    void typeChanged();
    void colorChanged();

protected:
    quint8 deviceId() const override;
    void onControlIdChanged() override;
    void onActiveStatusChanged() override;

private:
    RgbLedBinding::RgbLedType m_type = RgbLedBinding::None;
    // Black until the first colour message arrives.
    QColor m_color = QColor(0, 0, 0);
};

} // namespace Kestrune::Worksurface
