#pragma once

#include "common/IOscEntity.h"
#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableInsert.h"
#include "core/processing/InsertType.h"

namespace Kestrune::Core {
class IAudioSource;
class InsertCopyScope;
} // namespace Kestrune::Core

namespace KestruneCore {

class IAudioReceiver;

// A break in a channel's signal path: the signal leaves through the send point (sender
// sockets) and comes back through the return point (receiver sockets), with an enable
// switch and a trim each way.
class IInsert : public KestruneCore::CoreObject, public Common::IOscEntity, public Kestrune::Core::ICopyableInsert
{
    Q_OBJECT

public:
    IInsert(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint8 engineInsertNumber() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual KestruneCore::InsertType insertType() const = 0;
    virtual void setStereoMode(Kestrune::Core::ChannelMode mode) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setSendTrim(float trim) = 0;
    virtual void setReturnTrim(float trim) = 0;
    virtual IAudioReceiver* audioReceiver() const = 0;
    virtual Kestrune::Core::IAudioSource* audioSource() const = 0;
    virtual void copy(const Kestrune::Core::ICopyableInsert& source, const Kestrune::Core::InsertCopyScope& scope) = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> enabledProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Insert::Trim, true> sendTrimProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Insert::Trim, true> returnTrimProperty;

signals:
    void enabledChanged(bool enabled);
    void sendTrimChanged(float trim, float delta);
    void returnTrimChanged(float trim, float delta);
};

} // namespace KestruneCore
