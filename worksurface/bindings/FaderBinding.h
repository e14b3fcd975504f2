#pragma once

#include "worksurface/bindings/BindingBase.h"
#include "worksurface/bindings/FaderLockInfo.h"
#include "worksurface/surface/ResponseCurve.h"

#include <QPointer>

namespace Kestrune::Worksurface {

class FaderHandle;

// Couples one motor fader to a level of the scene in dB: drives the fader to the value,
// reports the hand's moves back, tells a target object of touches and sets the fader's
// mode, detent, backstop and lock.
class FaderBinding : public BindingBase
{
    Q_OBJECT
    Q_PROPERTY(FaderType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(FaderMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(Kestrune::Worksurface::ResponseCurve::ConversionMode conversionMode READ conversionMode WRITE
                   setConversionMode NOTIFY conversionModeChanged)
    Q_PROPERTY(Kestrune::Worksurface::FaderLockInfo* lock READ lock CONSTANT)
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(float detent READ detent WRITE setDetent NOTIFY detentChanged)
    Q_PROPERTY(float backstop READ backstop WRITE setBackstop NOTIFY backstopChanged)
    Q_PROPERTY(bool touched READ touched NOTIFY faderTouched)
    Q_PROPERTY(QObject* touchTarget READ touchTarget WRITE setTouchTarget NOTIFY touchTargetChanged)

public:
    enum FaderType
    {
        None = 0,
        Fader = 1,
        MasterFader = 2,
    };
    Q_ENUM(FaderType)
    enum FaderMode
    {
        Free = 0,
        Protected = 1,
    };
    Q_ENUM(FaderMode)

    static constexpr float DeadBand = 0.1f;
    // A hand move this close to the detent, and this close to 0 dB, reads as exactly 0 dB.
    static constexpr int DetentSnapSteps = 4;

    explicit FaderBinding(QObject* parent = nullptr);
    ~FaderBinding() override;

    FaderType type() const { return m_type; }
    // Takes effect at the next re-resolution.
    void setType(FaderType type);
    FaderMode mode() const { return m_mode; }
    void setMode(FaderMode mode);
    ResponseCurve::ConversionMode conversionMode() const { return m_conversionMode; }
    void setConversionMode(ResponseCurve::ConversionMode mode);
    FaderLockInfo* lock() const { return m_lock; }
    float value() const { return m_value; }
    void setValue(float value);
    float detent() const;
    void setDetent(float dB);
    float backstop() const;
    void setBackstop(float dB);
    bool touched() const;
    // The marks as fader positions.
    quint16 detentPosition() const { return m_detentPosition; }
    quint16 backstopPosition() const { return m_backstopPosition; }
    QObject* touchTarget() const { return m_touchTarget; }
    // The target must have a method onFaderTouched(bool).
    void setTouchTarget(QObject* obj);

    // Forgets the handle without giving it back and, if active, takes the fader afresh.
    Q_INVOKABLE void rebind();

signals:
    void typeChanged();
    void modeChanged();
    void conversionModeChanged();
    void valueChanged();
    void detentChanged();
    void backstopChanged();
    void touchTargetChanged();
    void faderMoved(float value);
    void faderTouched(bool touched);

protected:
    void updateBinding() override;

private slots:
    void convertFaderValueToValueAndInformFaderMove(unsigned short position);
    void informTouchTarget(bool touched);
    void sendLockEnabled();
    void sendLockValue();

private:
    void sendState(FaderHandle& handle);
    static void callTouchTarget(QObject* target, bool touched);

    FaderType m_type = None;
    FaderMode m_mode = Protected;
    ResponseCurve::ConversionMode m_conversionMode = ResponseCurve::Default;
    std::weak_ptr<FaderHandle> m_handle;
    FaderLockInfo* m_lock;
    float m_value = -150.0f;
    quint16 m_detentPosition = 0;
    quint16 m_backstopPosition = 0;
    QPointer<QObject> m_touchTarget;
};

} // namespace Kestrune::Worksurface
