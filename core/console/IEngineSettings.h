/*
 * Read-only view of channel ids and channel counts that includes no other header.
 */
#pragma once

namespace Kestrune::Engine {

// The console dimensions the engine side builds its channel mirror from.
class IEngineSettings
{
public:
    virtual ~IEngineSettings() = default;
    virtual unsigned short firstInputChannelEngineId() const = 0;
    virtual unsigned short firstBusChannelEngineId() const = 0;
    // The master has an engine channel id here and a bus id in masterBusId; both are unsigned
    // short, so the compiler does not notice when they are swapped.
    virtual unsigned short masterBusChannelEngineId() const = 0;
    virtual unsigned short firstSoloChannelEngineId() const = 0;
    virtual unsigned short masterBusId() const = 0;
    virtual unsigned short numberOfInputChannels() const = 0;
    virtual unsigned short numberOfBusChannels() const = 0;
    virtual unsigned short numberOfSoloChannels() const = 0;
    virtual unsigned short numberOfMatrixChannels() const = 0;
    virtual unsigned short numberOfMatrixInputs() const = 0;
};

} // namespace Kestrune::Engine
