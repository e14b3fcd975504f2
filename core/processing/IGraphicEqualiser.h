#pragma once

#include "common/IOscEntity.h"
#include "core/console/CoreObject.h"
#include "core/gangs/IGangController.h"
#include "core/processing/GangingMode.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {
class IGraphicEqualiserBand;
}

namespace KestruneCore {

class IMeter;
class IReceiverSocket;
class ISenderSocket;

// One graphic equaliser of the console's rack: 32 fixed bands, an output trim, a switch,
// its own input and output sockets and meters, and a gang it may belong to. Its values are
// plain fields; every change tells the gang how to follow it.
class IGraphicEqualiser : public KestruneCore::CoreObject, public Common::IOscEntity
{
    Q_OBJECT

public:
    using KestruneCore::CoreObject::CoreObject;

    virtual quint16 equaliserNumber() const = 0;
    virtual float outputTrim() const = 0;
    virtual void setOutputTrim(float trim) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void flatten() = 0;
    virtual const std::vector<Kestrune::Core::IGraphicEqualiserBand*>& bands() const = 0;
    virtual std::shared_ptr<IMeter> inputMeter() const = 0;
    virtual std::shared_ptr<IMeter> outputMeter() const = 0;
    virtual std::shared_ptr<IReceiverSocket> audioInput() const = 0;
    virtual std::shared_ptr<ISenderSocket> audioOutput() const = 0;
    // Owned by the equaliser.
    virtual IGangController<IGraphicEqualiser>* gangController() const = 0;
    // 0 while the equaliser is in no gang.
    virtual quint64 gangId() const = 0;
    virtual void setGangId(quint64 gangId) = 0;
    virtual bool copyFrom(IGraphicEqualiser* source) = 0;

signals:
    void outputTrimChanged(float newTrim, float delta, KestruneCore::GangingMode gangingMode);
    void enabledChanged(bool newValue, KestruneCore::GangingMode gangingMode);
    void gangIdChanged();
    // Emitted by the owners of gang membership, never by the equaliser itself.
    void currentGangChanged();
};

} // namespace KestruneCore
