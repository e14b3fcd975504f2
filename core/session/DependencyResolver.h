#pragma once

#include "core/DependencyResolver.h"

#include <memory>

namespace Kestrune::Core {

class CrossfadeManager;
class ICrossfadeManager;

// The resolver of the objects of "CoreThread": the one crossfade manager, made there when
// the thread starts and shut down there when it finishes.
class DependencyResolver : public Kestrune::DependencyResolver
{
    Q_OBJECT

public:
    static constexpr int CreatedPollIntervalMs = 2;
    static constexpr int CreatedPollCount = 10000;

    DependencyResolver();
    ~DependencyResolver() override;

    // Waits for the core thread to have made its objects, polling every 2 ms for at most
    // 20 s, then returns what is there: empty when the core thread never made it.
    template<typename T>
    std::shared_ptr<T> resolve() const;

protected:
    void createObjectsToResolve() override;
    void shutdownResolvedObjects() override;

private:
    void waitUntilCreated() const;

    std::shared_ptr<CrossfadeManager> m_crossfadeManager;
};

template<>
std::shared_ptr<ICrossfadeManager> DependencyResolver::resolve<ICrossfadeManager>() const;

} // namespace Kestrune::Core
