#pragma once

#include "core/session/IConsoleDataLoader.h"
#include "core/session/SessionLoadContext.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// A console data loader that notes "load session" and "unload session" in a step list the
// test may share with other doubles, keeps the console and load context it was given, and
// runs `onLoad` inside the load (to start a recall, report preload progress or throw).
class RecordingConsoleDataLoader : public Kestrune::Core::IConsoleDataLoader
{
public:
    explicit RecordingConsoleDataLoader(QStringList* steps)
        : steps(steps)
    {
    }

    void loadSessionTo(KestruneCore::IConsole* target,
                       const std::shared_ptr<Kestrune::Core::SessionLoadContext>& loadContext) override
    {
        *steps << QStringLiteral("load session");
        console = target;
        context = loadContext.get();
        if (onLoad)
            onLoad(*loadContext);
    }
    void unloadSessionFrom(KestruneCore::IConsole* target) override
    {
        *steps << QStringLiteral("unload session");
        console = target;
    }

    QStringList* steps;
    KestruneCore::IConsole* console = nullptr;
    QPointer<Kestrune::Core::SessionLoadContext> context;
    std::function<void(Kestrune::Core::SessionLoadContext&)> onLoad;
};
