#pragma once

#include "core/session/ISession.h"

namespace Kestrune::Core {
class IMeterPreferences;
class ISamplerateSource;
} // namespace Kestrune::Core

// A session whose session-wide record can be loaded or absent; it clamps and stores the
// tap tempo the way the real session does. Its sample-rate source and meter preferences are
// whatever the test hands it (none by default).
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
    Kestrune::Core::ISamplerateSource* samplerateSource() const override { return sampleRates; }
    Kestrune::Core::IMeterPreferences* meterPreferences() const override { return meters; }

    bool recordLoaded = true;
    int storedTempo = 0;
    bool storedEnabled = false;
    int tempoWrites = 0;
    Kestrune::Core::ISamplerateSource* sampleRates = nullptr;
    Kestrune::Core::IMeterPreferences* meters = nullptr;
};
