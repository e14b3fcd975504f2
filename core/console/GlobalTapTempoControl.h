#pragma once

#include "core/console/IGlobalTapTempoControl.h"

namespace KestruneCore {

class ISession;

// Keeps no tempo of its own: the session clamps, stores and announces it.
class GlobalTapTempoControl : public IGlobalTapTempoControl
{
    Q_OBJECT

public:
    GlobalTapTempoControl(ISession* session, QObject* parent = nullptr);

    int globalTapTempo() const override;
    void setGlobalTapTempo(int tempo) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

private:
    ISession* m_session;
};

} // namespace KestruneCore
