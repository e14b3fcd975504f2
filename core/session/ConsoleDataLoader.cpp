#include "core/session/ConsoleDataLoader.h"

#include "core/console/IConsole.h"
#include "core/io/IPortScanner.h"
#include "core/session/ISessionDataLoader.h"
#include "core/session/SessionLoadContext.h"

#include <QDebug>
#include <QPointer>

#include <memory>
#include <vector>

namespace Kestrune::Core {

ConsoleDataLoader::ConsoleDataLoader(std::shared_ptr<ISessionDataLoader> sessionDataLoader)
    : m_sessionDataLoader(std::move(sessionDataLoader))
    , m_guiThread(std::make_unique<QObject>())
{
}

ConsoleDataLoader::~ConsoleDataLoader() = default;

void ConsoleDataLoader::loadSessionTo(KestruneCore::IConsole* console, const std::shared_ptr<SessionLoadContext>& context)
{
    // The load lets the GUI thread process events; a second load then would mix two
    // sessions in the console.
    if (m_loading) {
        qWarning().noquote() << "Session load refused: another session is still being loaded";
        return;
    }
    if (!console || !m_sessionDataLoader)
        return;
    m_loading = true;
    struct LoadingFlag
    {
        bool& flag;
        ~LoadingFlag() { flag = false; }
    } loading{m_loading};

    const std::vector<std::shared_ptr<IPortScanner>> scanners = console->consolePortScanners();
    if (context) {
        QPointer<QObject> guiThread(m_guiThread.get());
        // The console owns its scanners: the queued call must not keep them alive. A call
        // still queued when the program ends is dropped with the event queue, and dropping
        // the last hold on a scanner there would tear its sockets and meters down inside
        // Qt's own clean-up, where a meter's deleteLater waits for the locked queue forever.
        const std::vector<std::weak_ptr<IPortScanner>> watched(scanners.begin(), scanners.end());
        // The last holder of the context may be the recall's worker thread: the scanners
        // are still called in the GUI thread.
        context->addRunTaskBeforeSessionLoadFinished([guiThread, watched] {
            if (!guiThread)
                return;
            QMetaObject::invokeMethod(
                guiThread.data(),
                [watched] {
                    for (const auto& weak : watched) {
                        if (const auto scanner = weak.lock())
                            scanner->afterSessionLoad();
                    }
                },
                Qt::QueuedConnection);
        });
        context->startSessionLoad();
    }

    const std::weak_ptr<ISessionData> sessionData = m_sessionDataLoader->prepareForSessionLoad();
    for (const auto& scanner : scanners)
        scanner->loadSession(sessionData);
    m_sessionDataLoader->loadSessionDataTo(console->session(), context);
}

void ConsoleDataLoader::unloadSessionFrom(KestruneCore::IConsole* console)
{
    if (m_loading) {
        qWarning().noquote() << "Session unload refused: a session is still being loaded";
        return;
    }
    if (!console)
        return;
    for (const auto& scanner : console->consolePortScanners())
        scanner->unloadSession();
}

} // namespace Kestrune::Core
