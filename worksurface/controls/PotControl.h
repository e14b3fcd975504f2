#pragma once

#include "worksurface/bindings/PotBinding.h"
#include "worksurface/controls/SurfaceControlBase.h"

#include <QColor>

namespace Kestrune::Worksurface {

// The on-screen headphone pot: it reports its position when turned, when activated and
// whenever the host asks the section for pot positions; the host colours its logo LED.
class PotControl : public SurfaceControlBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::PotBinding::PotType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)

public:
    // The pot's converter gives 9 bits.
    static constexpr int MaxPosition = 511;

    using SurfaceControlBase::SurfaceControlBase;

    PotBinding::PotType type() const { return m_type; }
    void setType(PotBinding::PotType type);
    QColor color() const { return m_color; }
    int position() const { return m_position; }
    // Capped at MaxPosition.
    void setPosition(int position);

    bool handle(unsigned char section, const SerialMessage& message) override;

signals:
    void typeChanged();
    void colorChanged();
    void positionChanged();

protected:
    quint8 deviceId() const override;
    void onControlIdChanged() override;
    void onActiveStatusChanged() override;

private:
    void sendPosition() const;

    PotBinding::PotType m_type = PotBinding::None;
    QColor m_color = QColor(Qt::white);
    quint16 m_position = 0;
};

} // namespace Kestrune::Worksurface
