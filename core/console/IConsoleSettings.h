/*
 * Widens the engine's view of the console dimensions with the values the core needs, so one object
 * can serve both sides. Apart from the rack update switch and the logging level, which have
 * setters, the values can only be read through this interface.
 */
#pragma once

#include "core/console/IEngineSettings.h"
#include "core/console/LoggingLevel.h"

#include <QString>

namespace Kestrune::Core {

// Fixed dimensions, engine channel id bases and resource maxima of the console, the
// plug-in directory and the two persisted operator settings.
class IConsoleSettings : public Kestrune::Engine::IEngineSettings
{
public:
    virtual bool automaticV2424RackUpdateEnabled() const = 0;
    virtual Kestrune::Engine::LoggingLevel exoLoggingLevel() const = 0;
    // IConsoleInfo declares the next two getters with the same signatures, so a class that
    // implements both interfaces satisfies each pair with one override.
    virtual int consoleType() const = 0;
    virtual QString consoleName() const = 0;
    virtual unsigned short numberOfEqualiserBands() const = 0;
    virtual unsigned short numberOfControlGroupChannels() const = 0;
    virtual unsigned short firstMatrixChannelEngineId() const = 0;
    virtual unsigned short firstControlGroupChannelOscId() const = 0;
    virtual unsigned short numberOfGraphicEqualisers() const = 0;
    virtual unsigned short numberOfEffects() const = 0;
    virtual unsigned short maxMultiBandProcessorCount() const = 0;
    virtual unsigned short maxValvoraCount() const = 0;
    virtual unsigned short maxSharcDelayCount() const = 0;
    virtual unsigned short maxChannelsInGangCount() const = 0;
    virtual unsigned short maxDynamicEqualiserCount() const = 0;
    virtual unsigned short maxPresetCount() const = 0;
    virtual QString pluginDirectory() const = 0;
    virtual unsigned short maxExoSupportedInputSockets() const = 0;
    virtual unsigned short maxExoSupportedOutputSockets() const = 0;
    // The interface has no signals, so code that depends on either setting has to call its getter
    // again to see a change.
    virtual void setAutomaticV2424RackUpdate(bool enabled) = 0;
    virtual void setExoLoggingLevel(Kestrune::Engine::LoggingLevel level) = 0;
};

} // namespace Kestrune::Core
