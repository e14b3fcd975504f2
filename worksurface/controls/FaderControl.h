#pragma once

#include "worksurface/bindings/FaderBinding.h"
#include "worksurface/controls/SurfaceControlBase.h"

namespace Kestrune::Worksurface {

// An on-screen motor fader: moving and touching it report as the section's fader does,
// and the host drives it.
class FaderControl : public SurfaceControlBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::FaderBinding::FaderType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(unsigned short value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool touched READ touched WRITE setTouched NOTIFY touchedChanged)

public:
    using SurfaceControlBase::SurfaceControlBase;

    FaderBinding::FaderType type() const { return m_type; }
    void setType(FaderBinding::FaderType type);
    unsigned short value() const { return m_value; }
    // Sent on every write, the same value too; stored as 0 while inactive.
    void setValue(unsigned short value);
    bool touched() const { return m_touched; }
    void setTouched(bool touched);

    bool handle(unsigned char section, const SerialMessage& message) override;
    // QML bindings read the first state.
    void componentComplete() override;

signals:
    void typeChanged();
    void valueChanged();
    void touchedChanged();

protected:
    quint8 deviceId() const override;
    void onControlIdChanged() override;
    void onActiveStatusChanged() override;

private:
    void store(unsigned short value);

    FaderBinding::FaderType m_type = FaderBinding::None;
    unsigned short m_value = 0;
    bool m_touched = false;
};

} // namespace Kestrune::Worksurface
