#pragma once

#include "tests/support/ui/QmlTestEngine.h"
#include "ui/copy/CopyModule.h"

#include <mutex>

// Registers the scene's types and the channel-copy types once for the test program.
inline void registerCopyTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::CopyModule::registerUncreatables();
        Kestrune::UI::CopyModule::registerTypes();
    });
}
