#pragma once

#include "core/console/EqDynamicsOrder.h"
#include "core/console/IChannel.h"
#include "core/console/ICopyableAudioChannel.h"

namespace Kestrune::Core {
class IPanner;
}

namespace KestruneCore {

class IEqualiser;
class IInput;
class IInsert;
class IKeyedDynamics;
class IMultiBandDynamics;
class IOutput;
class IValvora;

// A channel that carries audio, with the processing blocks of its strip. A kind that lacks
// a block answers null for it.
class IAudioChannel : public IChannel, public Kestrune::Core::ICopyableAudioChannel
{
    Q_OBJECT

public:
    IAudioChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);
    ~IAudioChannel() override = default;

    virtual IInput* input() const = 0;
    virtual IValvora* valvora() const = 0;
    virtual IOutput* output() const = 0;
    // The pre-processing insert.
    virtual IInsert* insertA() const = 0;
    // The post-processing insert.
    virtual IInsert* insertB() const = 0;
    virtual IEqualiser* equaliser() const = 0;
    virtual IMultiBandDynamics* multiBandDynamics() const = 0;
    virtual IKeyedDynamics* keyedDynamics() const = 0;
    virtual Kestrune::Core::IPanner* panner() const = 0;

    Kestrune::Common::Property<Kestrune::Core::EqDynamicsOrder, Kestrune::Common::NoLimits, false>
        eqDynamicsOrderProperty;

signals:
    void eqDynamicsOrderChanged(Kestrune::Core::EqDynamicsOrder new_order);
};

} // namespace KestruneCore
