#pragma once

#include "worksurface/bindings/BindingBase.h"
#include "worksurface/bindings/FlashInfo.h"
#include "worksurface/bindings/IGlobalRotaryBindingTarget.h"

#include <QColor>

namespace Kestrune::Worksurface {

class RotaryHandle;

// Attaches scene logic to one rotary encoder: steps, touch and press, and the ring's colour
// and flashing. A Local binding takes the rotary while active; a Global one is the
// rotary's fallback owner and holds it whenever no local binding does.
class RotaryBinding : public BindingBase, public IGlobalRotaryBindingTarget
{
    Q_OBJECT
    Q_PROPERTY(RotaryType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool touched READ touched NOTIFY touchedChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(Kestrune::Worksurface::FlashInfo* flash READ flash CONSTANT)
    Q_PROPERTY(RotaryScope scope READ scope WRITE setScope NOTIFY scopeChanged)

public:
    enum RotaryType
    {
        None = 0,
        UnderScreen = 1,
        SideRotary = 2,
    };
    Q_ENUM(RotaryType)
    enum RotaryScope
    {
        Local = 0,
        Global = 1,
    };
    Q_ENUM(RotaryScope)

    explicit RotaryBinding(QObject* parent = nullptr);
    ~RotaryBinding() override;

    RotaryType type() const { return m_type; }
    // Takes effect at the next re-resolution.
    void setType(RotaryType type);
    bool touched() const;
    bool pressed() const;
    QColor color() const { return m_color; }
    // Sends the ring colour in every case, also when unchanged.
    void setColor(const QColor& color);
    FlashInfo* flash() const { return m_flash; }
    RotaryScope scope() const { return m_scope; }
    void setScope(RotaryScope scope);

    // The rotary asks its global binding to take it back.
    void bind() override;

signals:
    void typeChanged();
    void touchedChanged();
    void pressedChanged();
    void colorChanged();
    void scopeChanged();
    void rotaryRotated(int value);
    void flashIntervalChanged();

protected:
    void updateBinding() override;

private slots:
    void sendRotaryFlashEnabled();
    void sendRotaryFlashInterval();

private:
    void sendState(RotaryHandle& handle);
    void sendColor(RotaryHandle& handle);
    void forgetGlobalTarget();

    RotaryType m_type = None;
    std::weak_ptr<RotaryHandle> m_handle;
    FlashInfo* m_flash;
    QColor m_color{Qt::black};
    RotaryScope m_scope = Local;
};

} // namespace Kestrune::Worksurface
