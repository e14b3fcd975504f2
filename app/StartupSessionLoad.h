#pragma once

#include <QString>

#include <future>
#include <memory>

namespace KestruneCore {
class IConsole;
}

namespace Kestrune::Core {
class IConsoleDataLoader;
class IEngine;
} // namespace Kestrune::Core

namespace Kestrune::Database {
class ISessionFileManager;
}

// The first load of the program: the working session file with its current content, loaded
// into the core console before the event loop runs. When the working file cannot be opened
// it is moved aside under a dated name, never deleted, and a clean session is loaded in its
// place. The interface's session manager runs the same load as its first autosave load once
// the scene exists.
class StartupSessionLoad
{
public:
    // Suffix of a working file moved aside, followed by the time it happened.
    static const char* const UnreadableSuffix;
    static const char* const UnreadableTimeFormat;

    StartupSessionLoad(KestruneCore::IConsole* console, Kestrune::Database::ISessionFileManager* fileManager,
                       std::shared_ptr<Kestrune::Core::IConsoleDataLoader> consoleDataLoader,
                       std::shared_ptr<Kestrune::Core::IEngine> engine);

    // Runs the whole load in the calling (GUI) thread, processing events while the database
    // thread works and while the default snapshot is recalled. Returns false only when not
    // even a clean session could be opened; the console then holds no loaded session.
    bool run();

    // Whether the working file could not be opened and a clean session took its place.
    bool fellBackToCleanSession() const { return m_fellBack; }
    // Where the unreadable working file was moved; empty when nothing was moved.
    QString movedAsidePath() const { return m_movedAsidePath; }

    // Moves the working file, if there is one, to "<file>.unreadable-<yyyyMMdd-hhmmss>" in
    // its folder and logs a warning with the new path. Returns the new path, or an empty
    // text when there was no file or it could not be moved.
    static QString moveUnreadableWorkingFileAside(const QString& workingFile);

private:
    // Waits for a job of the database thread while the GUI thread keeps processing events,
    // then takes its result, which rethrows the job's failure.
    static void waitProcessingEvents(std::future<void> job);
    bool openClean();

    KestruneCore::IConsole* m_console;
    Kestrune::Database::ISessionFileManager* m_fileManager;
    std::shared_ptr<Kestrune::Core::IConsoleDataLoader> m_consoleDataLoader;
    std::shared_ptr<Kestrune::Core::IEngine> m_engine;
    bool m_fellBack = false;
    QString m_movedAsidePath;
};
