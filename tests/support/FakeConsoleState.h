/*
 * Answers state queries from public fields that the test or the overridden setters change.
 * Changing a flag emits no signal here.
 */
#pragma once

#include "core/console/IConsoleState.h"

// A console state whose flags and limits the test sets directly.
class FakeConsoleState : public KestruneCore::IConsoleState
{
    Q_OBJECT

public:
    using IConsoleState::IConsoleState;

    bool forceUpdate() const override { return force; }
    bool sessionLoading() const override { return loading; }
    bool snapshotLoading() const override { return snapshot; }
    void setSessionLoadingStateTo(bool value) override { loading = value; }
    // Only passes the request on as a signal; no flag changes.
    void notifySetToDefaults() override { emit setSessionDefaults(); }
    void startSnapshotLoad() override { snapshot = true; }
    void endSnapshotLoad() override { snapshot = false; }
    Kestrune::Core::IConsoleLimits* consoleLimits() const override { return limits; }

    bool force = false;
    bool loading = false;
    bool snapshot = false;
    // Null until the test supplies one; not deleted here.
    Kestrune::Core::IConsoleLimits* limits = nullptr;
};
