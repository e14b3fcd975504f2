#pragma once

#include "tests/support/FakeEngine.h"

#include <QStringList>

// An engine that notes the session data-load notices in a step list the test may share with
// other doubles: "engine load start (first: yes|no)" and "engine load end".
class RecordingEngine : public FakeEngine
{
public:
    explicit RecordingEngine(QStringList* steps)
        : steps(steps)
    {
    }

    void informSessionDataLoadStart(bool firstLoad) override
    {
        *steps << QStringLiteral("engine load start (first: %1)").arg(firstLoad ? "yes" : "no");
    }
    void informSessionDataLoadEnd() override { *steps << QStringLiteral("engine load end"); }

    QStringList* steps;
};
