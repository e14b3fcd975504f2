#pragma once

#include "core/console/IConsoleState.h"

#include <atomic>

namespace KestruneCore {

// The one console state of the program. Its flags are written by the GUI thread and
// by the recall worker and read by setters in both, hence atomic.
class ConsoleState : public IConsoleState
{
    Q_OBJECT

public:
    explicit ConsoleState(Kestrune::Core::IConsoleLimits* consoleLimits, QObject* parent = nullptr);

    bool forceUpdate() const override;
    bool sessionLoading() const override;
    bool snapshotLoading() const override;
    void setSessionLoadingStateTo(bool loading) override;
    void notifySetToDefaults() override;
    void startSnapshotLoad() override;
    void endSnapshotLoad() override;
    Kestrune::Core::IConsoleLimits* consoleLimits() const override;

private:
    Kestrune::Core::IConsoleLimits* m_consoleLimits;
    std::atomic<bool> m_defaultsApplied{false};
    std::atomic<bool> m_forceUpdate{false};
    std::atomic<bool> m_sessionLoading{false};
    std::atomic<bool> m_snapshotLoading{false};
};

} // namespace KestruneCore
