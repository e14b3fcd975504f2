/*
 * Exposes a button's type, pressed state and LED brightness as Qt properties; type and pressed can
 * be written, while brightness follows the host's LED messages.
 */
#pragma once

#include "worksurface/bindings/ButtonBinding.h"
#include "worksurface/controls/SurfaceControlBase.h"

namespace Kestrune::Worksurface {

// An on-screen button with its LED: pressing reports the switch, the host lights it.
class ButtonControl : public SurfaceControlBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::ButtonBinding::ButtonType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY pressedChanged)
    Q_PROPERTY(int brightness READ brightness NOTIFY brightnessChanged)

public:
    using SurfaceControlBase::SurfaceControlBase;

    ButtonBinding::ButtonType type() const { return m_type; }
    void setType(ButtonBinding::ButtonType type);
    bool pressed() const { return m_pressed; }
    void setPressed(bool pressed);
    int brightness() const { return m_brightness; }

    bool handle(unsigned char section, const SerialMessage& message) override;

signals:
    void typeChanged();
    void pressedChanged();
    void brightnessChanged();

protected:
    quint8 deviceId() const override;
    // Also called by setType(), because the type is part of what determines the IDs.
    void onControlIdChanged() override;
    void onActiveStatusChanged() override;

private:
    // NoComponent for types without a LED, that is, outside the range Mute to Overview.
    quint8 ledId() const;

    ButtonBinding::ButtonType m_type = ButtonBinding::None;
    bool m_pressed = false;
    // First payload byte of the latest LED message taken, or 0 once the control turns inactive.
    int m_brightness = 0;
};

} // namespace Kestrune::Worksurface
