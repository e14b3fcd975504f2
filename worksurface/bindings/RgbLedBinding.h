/*
 * Holds the LED type and colour a scene sets, with change signals, and looks up the matching LED
 * on the surface through the hooks of the binding base.
 */
#pragma once

#include "worksurface/bindings/BindingBase.h"

#include <QColor>

namespace Kestrune::Worksurface {

class RgbLedHandle;

// Colours one RGB LED: a rotary ring's button light or a logo of the master section.
class RgbLedBinding : public BindingBase
{
    Q_OBJECT
    Q_PROPERTY(RgbLedType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    // The numbers mirror the model's enum of the same name, which the source file asserts; change
    // both together.
    enum RgbLedType
    {
        None = 0,
        UnderscreenRotaryButton = 1,
        SideRotaryButton = 2,
        NameLogo = 3,
        MainLogo = 4,
        HeadphoneLogo = 5,
        SnapshotLogo = 6,
        DashboardLogo = 7,
        OverviewLogo = 8,
    };
    Q_ENUM(RgbLedType)

    explicit RgbLedBinding(QObject* parent = nullptr);
    ~RgbLedBinding() override;

    RgbLedType type() const { return m_type; }
    // Resolves again at once.
    void setType(RgbLedType type);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

signals:
    void typeChanged();
    void colorChanged();

protected:
    void updateBinding() override;

private:
    RgbLedType m_type = None;
    // Goes to a newly bound LED until the scene sets another colour.
    QColor m_color{Qt::black};
    std::weak_ptr<RgbLedHandle> m_handle;
};

} // namespace Kestrune::Worksurface
