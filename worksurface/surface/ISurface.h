#pragma once

#include "worksurface/components/ButtonType.h"
#include "worksurface/components/FaderType.h"
#include "worksurface/components/IFader.h"
#include "worksurface/components/LedType.h"
#include "worksurface/components/MeterType.h"
#include "worksurface/components/PotType.h"
#include "worksurface/components/RgbLedType.h"
#include "worksurface/components/RotaryType.h"

#include <QObject>

#include <memory>

namespace Kestrune::Worksurface {

class ButtonHandle;
class FaderHandle;
class IGlobalRotaryBindingTarget;
class LedHandle;
class MeterHandle;
class PotHandle;
class RgbLedHandle;
class RotaryHandle;

// The surface model as the scene reaches it: components by kind, section and index, and
// the commands that go to every section.
class ISurface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool calibrating() const = 0;
    virtual void setSurfaceBrightness(quint8 brightness) = 0;
    virtual void setOverBridgeBrightness(quint8 brightness) = 0;
    virtual void connectToHardware() = 0;
    virtual void disconnectFromHardware() = 0;
    virtual void setFaderRestMode(IFader::RestMode mode) = 0;
    // A newly lent handle of the element; empty when there is no such element.
    virtual std::weak_ptr<LedHandle> bind(LedType type, quint8 sectionIndex, quint8 index) = 0;
    virtual std::weak_ptr<RgbLedHandle> bind(RgbLedType type, quint8 sectionIndex, quint8 index) = 0;
    virtual std::weak_ptr<FaderHandle> bind(FaderType type, quint8 sectionIndex, quint8 index) = 0;
    virtual std::weak_ptr<ButtonHandle> bind(ButtonType type, quint8 sectionIndex, quint8 index) = 0;
    virtual std::weak_ptr<RotaryHandle> bind(RotaryType type, quint8 sectionIndex, quint8 index) = 0;
    virtual std::weak_ptr<PotHandle> bind(PotType type, quint8 sectionIndex, quint8 index) = 0;
    virtual std::weak_ptr<MeterHandle> bind(MeterType type, quint8 sectionIndex, quint8 index) = 0;
    // 0 refused or no such rotary, 1 accepted while no handle is lent, 2 while one is.
    virtual int bindRotaryGlobalTarget(RotaryType type, quint8 sectionIndex, quint8 index,
                                       IGlobalRotaryBindingTarget* target) = 0;
    // Every rotary that records this target forgets it.
    virtual void clearRotaryGlobalTarget(IGlobalRotaryBindingTarget* target) = 0;

public slots:
    virtual void calibrate() = 0;

signals:
    void isCalibratingChanged();
};

} // namespace Kestrune::Worksurface
