#pragma once

#include "plugins/ui/IPluginManager.h"
#include "ui/SingletonResolver.h"

#include "tests/support/FakeUiPluginManager.h"

#include <QCoreApplication>

// Offers a plug-in list the test fills through the process-wide resolver, as the composition
// root offers the UI plug-in manager, for as long as it lives.
class ResolvedPluginList
{
public:
    ResolvedPluginList()
    {
        Kestrune::UI::SingletonResolver& resolver = Kestrune::UI::SingletonResolver::instance();
        resolver.registerResolver(fakeRoot(), QCoreApplication::instance());
        resolver.provide<Kestrune::UI::IPluginManager>([this](QObject*) { return &manager; });
    }
    ~ResolvedPluginList() { withdraw(); }

    ResolvedPluginList(const ResolvedPluginList&) = delete;
    ResolvedPluginList& operator=(const ResolvedPluginList&) = delete;

    // As before the composition root registered itself.
    static void withdraw() { Kestrune::UI::SingletonResolver::instance().registerResolver(nullptr, nullptr); }

    FakeUiPluginManager manager;

private:
    // Only compared with null; never used.
    static DependencyResolver* fakeRoot()
    {
        static int storage = 0;
        return reinterpret_cast<DependencyResolver*>(&storage);
    }
};
