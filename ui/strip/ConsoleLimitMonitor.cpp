/*
 * Splits the core's single limit signal, which names the resource type, into one signal per
 * property. The getters ask the core for the count each time, so nothing is cached that could go
 * stale.
 */
#include "ui/strip/ConsoleLimitMonitor.h"

#include "core/console/IConsoleLimits.h"

namespace UserInterface {

using Kestrune::Core::ConsoleLimitType;

ConsoleLimitMonitor::ConsoleLimitMonitor(Kestrune::Core::IConsoleLimits* limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
{
    // The monitor is the connection's context: it goes with the scene, before the processors
    // that hand their resources back as they are destroyed.
    connect(
        m_limits, &Kestrune::Core::IConsoleLimits::freeLimitCountChanged, this,
        [this](ConsoleLimitType type) {
            // A type without a case here emits nothing. The direct connection runs this before the
            // core's emit returns, so slow work in a directly connected receiver would hold up the
            // core.
            switch (type) {
            case ConsoleLimitType::MultiBandDynamics:
                emit freeMultiBandDynamicsCountChanged();
                break;
            case ConsoleLimitType::Valvora:
                emit freeValvoraCountChanged();
                break;
            case ConsoleLimitType::SharcDelay:
                emit freeSharcDelayCountChanged();
                break;
            case ConsoleLimitType::DynamicEqualiser:
                emit freeDynamicEqualiserCountChanged();
                break;
            }
        },
        Qt::DirectConnection);
}

int ConsoleLimitMonitor::freeValvoraCount() const
{
    // The type queried has to match the case that emits freeValvoraCountChanged, or bindings would
    // refresh for the wrong resource. The cast fits the count to the int property.
    return int(m_limits->freeLimitCount(ConsoleLimitType::Valvora));
}

int ConsoleLimitMonitor::freeMultiBandDynamicsCount() const
{
    return int(m_limits->freeLimitCount(ConsoleLimitType::MultiBandDynamics));
}

int ConsoleLimitMonitor::freeSharcDelayCount() const
{
    return int(m_limits->freeLimitCount(ConsoleLimitType::SharcDelay));
}

int ConsoleLimitMonitor::freeDynamicEqualiserCount() const
{
    return int(m_limits->freeLimitCount(ConsoleLimitType::DynamicEqualiser));
}

} // namespace UserInterface
