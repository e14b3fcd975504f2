#pragma once

#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyablePanner.h"
#include "core/processing/PanType.h"

namespace Kestrune::Core {

class PanCopyScope;

// Placement of a signal: balance, the blend of the LCR mode and the send gain of the LRM
// mode. It has no setters: views and loaders write the properties.
class IPanner : public KestruneCore::CoreObject, public ICopyablePanner
{
    Q_OBJECT

public:
    IPanner(KestruneCore::IConsoleState* consoleState, DataLoadScope loadScope, QObject* parent = nullptr);

    // The number of the object that owns the panner.
    virtual quint16 parentId() const = 0;
    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual PanType panType() const = 0;
    virtual void copy(const ICopyablePanner& source, const PanCopyScope& scope) = 0;

    Kestrune::Common::Property<float, Limits::Pan::Balance, false> balanceProperty;
    Kestrune::Common::Property<float, Limits::Pan::LcrBlend, false> lcrBlendProperty;
    Kestrune::Common::Property<float, Limits::Pan::LrmSendGain, false> lrmSendGainProperty;

signals:
    void balanceChanged(float balance);
    void lcrBlendChanged(float blend);
    void lrmSendGainChanged(float gain);
};

} // namespace Kestrune::Core
