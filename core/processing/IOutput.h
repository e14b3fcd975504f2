#pragma once

#include "common/IOscEntity.h"
#include "common/Property.h"
#include "core/console/ChannelBusSendPosition.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableOutput.h"

#include <memory>

namespace Kestrune::Core {
class IAudioSource;
}

namespace KestruneCore {

class IStereoMeter;

// The last block of every channel that carries audio: output trim, output tap point,
// the sender sockets that offer the channel to routing and the output meter.
class IOutput : public KestruneCore::CoreObject, public Common::IOscEntity, public Kestrune::Core::ICopyableOutput
{
    Q_OBJECT

public:
    IOutput(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual void setStereoMode(Kestrune::Core::ChannelMode mode) = 0;
    virtual float trim() const = 0;
    virtual void setTrim(float trim) = 0;
    virtual Kestrune::Core::IAudioSource* audioSource() const = 0;
    virtual std::weak_ptr<IStereoMeter> meter() const = 0;
    virtual float clampTrimToValidRange(float trim) const = 0;

    Kestrune::Common::Property<float, Kestrune::Common::CustomLimits, false> trimProperty;
    // Only an input channel's output leaves post-fade; every other output stays at 0.
    Kestrune::Common::Property<KestruneCore::ChannelBusSendPosition, Kestrune::Common::CustomLimits, false>
        outputPositionProperty;

signals:
    void trimChanged(float trim);
    void outputPositionChanged(KestruneCore::ChannelBusSendPosition position);
};

} // namespace KestruneCore
