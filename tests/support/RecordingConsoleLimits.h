/*
 * Answers limit requests for a test: each allocation is logged by name and answered with the grant
 * flag, whatever object is passed. Releases and wait-list switches go into the same list, so their
 * order against the allocations can be compared. Nothing here counts limits, so freeCount stays
 * put when one is granted or released.
 */
#pragma once

#include "core/console/IConsoleLimits.h"

#include <QMetaMethod>
#include <QStringList>

// Console limits that grant or refuse as the test says and keep the name of every
// call, in order.
class RecordingConsoleLimits : public Kestrune::Core::IConsoleLimits
{
public:
    QStringList calls;
    bool grant = true;
    quint32 freeCount = 0;

    // The same number answers for each limit type, and the query leaves no entry in calls.
    quint32 freeLimitCount(Kestrune::Core::ConsoleLimitType) const override { return freeCount; }

    bool allocateLimit(KestruneCore::IMultiBandDynamics*) override { return record("allocateLimit(multiband)"); }
    void deallocateLimit(KestruneCore::IMultiBandDynamics*) override { calls << "deallocateLimit(multiband)"; }
    bool allocateLimit(KestruneCore::IValvora*) override { return record("allocateLimit(valvora)"); }
    void deallocateLimit(KestruneCore::IValvora*) override { calls << "deallocateLimit(valvora)"; }
    bool allocateLimit(KestruneCore::IEffect*, KestruneCore::EffectType type) override
    {
        // The type is logged as its number, so type 3 gives "allocateLimit(effect, 3)".
        return record(QStringLiteral("allocateLimit(effect, %1)").arg(int(type)));
    }
    void deallocateLimit(KestruneCore::IEffect*) override { calls << "deallocateLimit(effect)"; }
    bool allocateLimit(KestruneCore::IEqualiserBand*) override { return record("allocateLimit(band)"); }
    void deallocateLimit(KestruneCore::IEqualiserBand*) override { calls << "deallocateLimit(band)"; }

    void enableLimitWaitList() override { calls << "enableLimitWaitList"; }
    void disableLimitWaitList() override { calls << "disableLimitWaitList"; }

    // Whether anything still listens to the free counts' changes.
    bool heard() const
    {
        // QObject keeps isSignalConnected protected, so a test has to ask through this class.
        return isSignalConnected(QMetaMethod::fromSignal(&Kestrune::Core::IConsoleLimits::freeLimitCountChanged));
    }

private:
    // Logs before answering, so a refused allocation still shows up in calls.
    bool record(const QString& call)
    {
        calls << call;
        return grant;
    }
};
