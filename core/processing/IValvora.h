#pragma once

#include "common/Limits.h"
#include "common/Property.h"
#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"
#include "core/processing/ICopyableValvora.h"

#include <QPointer>

#include <memory>

namespace Kestrune::Core {
class IConsoleLimits;
class ICopyLimitReporter;
class ValvoraCopyScope;
} // namespace Kestrune::Core

namespace KestruneCore {

class IStereoMeter;

// The tube block of a channel strip: a switch, a bias in whole steps and a drive amount.
// Switching it on takes one of the console's tube resources, which the console limits may
// refuse: the switch then stays off.
class IValvora : public KestruneCore::CoreObject, public Kestrune::Core::ICopyableValvora
{
    Q_OBJECT

public:
    static constexpr bool DefaultEnabled = false;
    static constexpr int DefaultBias = 3;
    static constexpr float DefaultDrive = 1.0f;

    IValvora(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent = nullptr);

    virtual quint16 engineChannelId() const = 0;
    virtual quint16 channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void setBias(int bias) = 0;
    virtual void setDrive(float drive) = 0;
    virtual std::shared_ptr<IStereoMeter> meter() const = 0;
    // A switch-on that the limits refuse is told to the reporter, once.
    virtual void copy(const Kestrune::Core::ICopyableValvora& source, const Kestrune::Core::ValvoraCopyScope& scope,
                      Kestrune::Core::ICopyLimitReporter* reporter) = 0;
    bool enabled() const override = 0;
    int bias() const override = 0;
    float drive() const override = 0;

    // The clamp of the switch asks the console limits for the block's tube resource.
    Kestrune::Common::Property<bool, Kestrune::Common::CustomLimits, false> enabledProperty;
    Kestrune::Common::Property<int, Kestrune::Core::Limits::Valvora::Bias, false> biasProperty;
    Kestrune::Common::Property<float, Kestrune::Core::Limits::Valvora::Drive, false> driveProperty;

signals:
    void enabledChanged(bool enabled);
    void biasChanged(int bias);
    void driveChanged(float drive);

protected:
    // Returns the tube resource and drops a switch-on still waiting for the end of a recall;
    // for the destructor of the block, so that the limits never keep a pointer to a dead one.
    void releaseTubeResource();

private:
    // true when the block may be (or stay) on.
    bool tubeResourceCheck(bool requested);

    // The limits last asked, guarded: they may be gone before the block.
    QPointer<Kestrune::Core::IConsoleLimits> m_consoleLimits;
};

} // namespace KestruneCore
