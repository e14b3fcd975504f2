#include "core/session/ConsoleDataLoader.h"

#include "core/console/IConsole.h"
#include "core/io/IPortScanner.h"
#include "core/session/ISessionDataLoader.h"
#include "core/session/SessionLoadContext.h"

#include <QDebug>
#include <QPointer>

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
        // The last holder of the context may be the recall's worker thread: the scanners
        // are still called in the GUI thread.
        context->addRunTaskBeforeSessionLoadFinished([guiThread, scanners] {
            if (!guiThread)
                return;
            QMetaObject::invokeMethod(
                guiThread.data(),
                [scanners] {
                    for (const auto& scanner : scanners)
                        scanner->afterSessionLoad();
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
