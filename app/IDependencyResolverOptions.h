#pragma once

namespace UserInterface {

// The command-line switches the composition root reads once at start-up.
class IDependencyResolverOptions
{
public:
    virtual ~IDependencyResolverOptions() = default;
    virtual bool enableEngineLogging() const = 0;
    virtual bool enableOscLogging() const = 0;
    virtual bool enableOldLocalIO() const = 0;
    virtual bool warmBoot() const = 0;
};

} // namespace UserInterface
