#pragma once

#include "core/session/IConsoleDataLoader.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {

class ISessionDataLoader;

// Hands the session record to the port scanners around the session data load, and gives
// them their last word once the load (the recall of the default snapshot included) is over.
// One load at a time: a load or unload asked for while one runs is refused.
class ConsoleDataLoader : public IConsoleDataLoader
{
public:
    explicit ConsoleDataLoader(std::shared_ptr<ISessionDataLoader> sessionDataLoader);
    ~ConsoleDataLoader() override;

    void loadSessionTo(KestruneCore::IConsole* console, const std::shared_ptr<SessionLoadContext>& context) override;
    void unloadSessionFrom(KestruneCore::IConsole* console) override;

private:
    std::shared_ptr<ISessionDataLoader> m_sessionDataLoader;
    // Lives in the thread that made the loader (the GUI thread); the scanners' closing
    // calls are queued to it, whichever thread lets go of the load last.
    std::unique_ptr<QObject> m_guiThread;
    bool m_loading = false;
};

} // namespace Kestrune::Core
