#pragma once

#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableEqualiser.h"

#include <vector>

namespace Kestrune::Core {
class EqualiserCopyScope;
class IAudioSource;
class ICopyLimitReporter;
} // namespace Kestrune::Core

namespace KestruneCore {

class IEqualiserBand;
class IPassband;

// The parametric equaliser of a channel that carries audio: its switch, its bands, the
// channel's high-pass and low-pass filters and the sender sockets its output can be
// routed from.
class IEqualiser : public KestruneCore::CoreObject, public Kestrune::Core::ICopyableEqualiser
{
    Q_OBJECT

public:
    IEqualiser(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void flatten() = 0;
    virtual const std::vector<IEqualiserBand*>& equaliserBands() const = 0;
    // Null when the index is not below the band count.
    virtual IEqualiserBand* band(quint16 index) const = 0;
    virtual IPassband* passband() const = 0;
    virtual Kestrune::Core::IAudioSource* outputSignals() const = 0;
    // The pass-band is not copied here: the channel copies it under its own scope.
    virtual void copy(const Kestrune::Core::ICopyableEqualiser& source, const Kestrune::Core::EqualiserCopyScope& scope,
                      Kestrune::Core::ICopyLimitReporter* reporter) = 0;

    Kestrune::Common::Property<bool, Kestrune::Common::NoLimits, false> enabledProperty;

signals:
    void enabledChanged(bool enabled);
};

} // namespace KestruneCore
