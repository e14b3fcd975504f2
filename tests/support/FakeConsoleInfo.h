/*
 * Answers console identity queries straight from public fields, so a test can change type, name or
 * developer mode at any time, without notification.
 */
#pragma once

#include "core/console/IConsoleInfo.h"

// Console identity with the answers a test sets.
class FakeConsoleInfo : public Kestrune::Core::IConsoleInfo
{
public:
    int type = 0;
    QString name = QStringLiteral("M40 Desktop Software");
    bool developerMode = false;

    int consoleType() const override { return type; }
    QString consoleName() const override { return name; }
    bool inDeveloperMode() const override { return developerMode; }
};
