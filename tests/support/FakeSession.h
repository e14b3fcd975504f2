#pragma once

#include "core/session/ISession.h"

// A session whose session-wide record can be loaded or absent; it clamps and stores the
// tap tempo the way the real session does.
class FakeSession : public KestruneCore::ISession
{
    Q_OBJECT

public:
    static constexpr int MinimumTapTempo = 10;
    static constexpr int MaximumTapTempo = 5000;

    explicit FakeSession(bool recordLoaded = true, QObject* parent = nullptr);

    int globalTapTempo() const override;
    void setGlobalTapTempo(int tempo) override;
    bool globalTapTempoEnabled() const override;
    void enableGlobalTapTempo(bool enabled) override;

    bool recordLoaded = true;
    int storedTempo = 0;
    bool storedEnabled = false;
    int tempoWrites = 0;
};
