#pragma once

#include "core/session/IGpioController.h"

namespace KestruneCore {
class ISession;
class ISnapshotManager;
} // namespace KestruneCore

namespace Kestrune::Core {

// Recalls the snapshot the session's trigger setting names on each input pulse, and
// switches the output as each recalled snapshot asks. The physical lines are not read or
// driven here.
class GpioController : public IGpioController
{
    Q_OBJECT

public:
    GpioController(KestruneCore::ISession* session, KestruneCore::ISnapshotManager* snapshotManager);

    void onLoadSession() override;
    bool input() const override;
    bool output() const override;
    void setOutput(bool output) override;
    void gpiTriggered() override;

public slots:
    // After every recall, while the session's current snapshot presents the recalled one.
    void snapshotChanged();

private:
    KestruneCore::ISession* m_session;
    KestruneCore::ISnapshotManager* m_snapshotManager;
    bool m_output = false;
};

} // namespace Kestrune::Core
