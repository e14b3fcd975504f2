#pragma once

#include "core/session/ISessionManager.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include <future>
#include <memory>

class QElapsedTimer;
class QTimer;

namespace KestruneCore {
class IConsole;
class ISession;
} // namespace KestruneCore

namespace Kestrune::Core {
class IConsoleDataLoader;
class IEngine;
class SessionLoadContext;
} // namespace Kestrune::Core

namespace Kestrune::Database {
class ISessionFileManager;
}

namespace UserInterface {

class IChannelAssigner;

// The scene's entry to whole-session operations: the start-up load of the working file, a
// session file chosen by the user, a new (clean) session, saving to the session's file or a
// new one. A load runs as one sequence in the GUI thread; while the database thread opens
// the file the sequence keeps processing events, so the scene stays alive and shows how far
// the snapshot preload has come. Holds no session data: the session is the core console's.
//
// One load or save at a time: while a load is requested or runs, further load and save
// requests are refused with a warning, since keys and queued calls still arrive during the
// nested event processing and would interleave two loads or save a half-loaded file.
class SessionManager : public QObject, public Kestrune::Core::ISessionManager
{
    Q_OBJECT
    Q_PROPERTY(QUrl sessionFileUrl READ sessionFileUrl NOTIFY sessionFileUrlChanged)
    Q_PROPERTY(QUrl sessionFolder READ sessionFolder NOTIFY sessionFolderChanged)
    Q_PROPERTY(QString sessionFileName READ sessionFileName NOTIFY sessionFileUrlChanged)
    Q_PROPERTY(QString loadingSessionFilename READ loadingSessionFilename NOTIFY loadingSessionFilenameChanged)
    Q_PROPERTY(bool untitledSession READ untitledSession NOTIFY sessionFileUrlChanged)
    Q_PROPERTY(bool firstSession READ firstSession NOTIFY firstSessionChanged)
    // A chosen file is being checked before its load: from the moment of the choice until its
    // load starts or it is refused. loadingSessionFilename names it meanwhile.
    Q_PROPERTY(bool checkingSessionFile READ checkingSessionFile NOTIFY checkingSessionFileChanged)
    // The session file another program holds, so that the session's changes wait for it (in
    // memory, nothing lost); empty while the file is free.
    Q_PROPERTY(QString heldSessionFile READ heldSessionFile NOTIFY heldSessionFileChanged)

public:
    enum SessionLoadType : qint32
    {
        // A new, empty session.
        Clean = 0,
        // The working file with its current content.
        Autosave = 1,
        // A session file chosen by the user.
        File = 2,
    };
    Q_ENUM(SessionLoadType)

    // Later loads start this long after their request, so the scene can show its load
    // indicator first.
    static constexpr int LoadStartDelayMs = 50;
    // The longest reason of a refused file that the scene shows.
    static constexpr int MaxRefusalLength = 300;
    // Name of an unreadable working file kept aside, followed by the time it happened (see
    // SessionFileAside). It keeps a session file's ending: the Load dialog lists it, and a
    // Load of it only reads it and says why it cannot be opened.
    static const char* const UnreadableName;

    // The channel assigner may be null: the load then leaves the console layout alone.
    SessionManager(KestruneCore::IConsole* console, Kestrune::Database::ISessionFileManager* sessionFileManager,
                   std::shared_ptr<Kestrune::Core::IConsoleDataLoader> consoleDataLoader,
                   IChannelAssigner* channelAssigner, const std::shared_ptr<Kestrune::Core::IEngine>& engine,
                   QObject* parent = nullptr);

    QUrl sessionFileUrl() const;
    QUrl sessionFolder() const;
    QString sessionFileName() const;
    QString loadingSessionFilename() const;
    bool untitledSession() const;
    bool firstSession() const;
    bool checkingSessionFile() const;
    QString heldSessionFile() const;

    Q_INVOKABLE void loadSessionFrom(const QUrl& sessionFile);
    Q_INVOKABLE void saveSession();
    Q_INVOKABLE void loadCleanSession();
    Q_INVOKABLE bool updateSessionFileUrl(const QUrl& sessionFile);
    Q_INVOKABLE void saveSessionAs(const QUrl& sessionFile);
    Q_INVOKABLE bool isLocalFile(const QUrl& sessionFile) const;
    Q_INVOKABLE void moveSessionFile(const QUrl& fromSessionFile, const QUrl& toSessionFile);

    // Whether the last run left its lock behind (was cut off), before the start-up load. A
    // working file marked as in use by a run that released its lock comes from a stop that
    // could not store its end (a full disk; the user quit without the changes the file could
    // not take): it is told as a run that ended with changes it could not store, not as one
    // cut off. Not set, the mark alone tells.
    void setLastRunLeftItsLock(bool left) { m_lastRunLeftItsLock = left; }
    // The program's start-up load of the working file; the first load runs inside the call.
    void loadAutosaveSession();
    // The program is shutting down: a running load ends at its next safe point (the file
    // then holds what the load has stored so far, always whole), a requested one does not
    // start, and later requests are ignored. May be called from within the load's own event
    // processing.
    void stopLoading();
    // Whether a load is requested or runs (the check of a chosen file is no load yet).
    bool loadUnderWay() const;
    bool stopping() const { return m_stopping; }
    KestruneCore::ISession* session() const;
    void saveCurrentSession() override;

    // Where the working file was kept after it could not be opened at the last load; empty
    // when it was not or when the load opened it.
    Q_INVOKABLE QString keptUnreadableFile() const;
    // Why that working file could not be opened, as a sentence for the scene (the reason the
    // log has); empty when it was not kept or the reason is unknown.
    Q_INVOKABLE QString unreadableReason() const;
    // Why the latest chosen file could not be opened, as a sentence for the scene (the
    // reason the log has, a long list ending with the count of the items left out); empty
    // when there was none.
    Q_INVOKABLE QString refusalReason() const;
    // The working file that the last load found it could only read, and why; empty when it
    // found none. The session storage cannot be brought up on such a file.
    Q_INVOKABLE QString unwritableWorkingFile() const;
    Q_INVOKABLE QString workingFileWriteFailure() const;
    // Where a clean start kept the previous working file before the first load; the scene is
    // told once that load has finished.
    void setCleanStartKeptFile(const QString& keptFile);
    // Where the start kept the sessions that loads stopped by force were about to replace;
    // the scene is told once the first load has finished.
    void setStoppedLoadKeptFiles(const QStringList& keptFiles);
    // What the previous run's stop could not store; the scene is told once the first load has
    // finished.
    void setLostChanges(int count, const QDateTime& time, const QString& reason);

    // The window is asked to close. While the working file cannot take the session's changes
    // (they are kept in memory), the user is asked first (quitWouldLoseChanges) and true is
    // returned: the window stays. False when the program may end at once.
    bool askBeforeQuit();
    // The user's answers to that question. The program quits once every kept change is in the
    // file, or at once, giving the kept changes up.
    Q_INVOKABLE void quitOnceStored();
    Q_INVOKABLE void quitLosingKeptChanges();
    // The session saved elsewhere with every change (Save as), then the program quits: the
    // working file's kept changes are in the saved file. A save that fails is told as ever
    // and the program goes on.
    Q_INVOKABLE void saveAsAndQuit(const QUrl& sessionFile);
    // How many changes are kept in memory now (0 when the file takes them as they come).
    Q_INVOKABLE int keptChangeCount() const;

    // Moves the working file, if there is one, to "autosave.unreadable-<yyyyMMdd-hhmmss>.session"
    // where SessionFileAside keeps files, its journal with it, and logs a warning with the new
    // path. Returns the new path, or an empty text when there was no file or it could not be
    // moved.
    static QString moveUnreadableWorkingFileAside(const QString& workingFile);

signals:
    void sessionFileUrlChanged();
    void sessionFolderChanged();
    void channelLoadingFinished();
    void snapshotPreLoadingProgress(int current, int total);
    void snapshotPreLoadingFinished();
    void checkingSessionFileChanged();
    // How far the check of the chosen file has come: parts done of all its parts.
    void sessionFileCheckProgress(int done, int total);
    void sessionSaved();
    void firstSessionChanged();
    void loadingSessionFilenameChanged();
    void unableLoadInvalidSessionFile(bool newSession, QString filename);
    void unrecoverableLoadFailure();
    // The first load of a clean start has finished; the previous working file was kept there.
    void cleanStartKept(QString keptFile);
    // The first load has finished; the sessions of loads stopped by force were kept there.
    void stoppedLoadKept(QStringList keptFiles);
    // A save that did not reach its file (named as the session would have been), with the
    // reason, for the scene to tell the user.
    void sessionSaveFailed(QString reason, QString fileName);
    // The working file cannot take the session's changes; they are kept in memory and stored
    // once it can be written again. For the scene to tell the user.
    void sessionWritesNotStored(QString file, QString reason);
    // The working file was moved away or removed while the program ran; the session, every
    // change included, was written to a new one at its place, which the program goes on with.
    // movedTo: where the moved file is now, empty when it was removed. For the scene to tell
    // the user.
    void sessionFileWrittenAnew(QString file, QString movedTo);
    // Another file was put at the working file's path while the program ran (the working
    // file moved back over the one written anew, a file copied there): it is left as it is,
    // and the program keeps the session it holds. For the scene to tell the user.
    void sessionFileReplaced(QString file);
    // Another program changed the working file while the program ran; the program keeps the
    // session as it holds it and stores its changes over the other program's. For the scene to
    // tell the user.
    void sessionFileChangedByOther(QString file);
    // The window was asked to close while count changes could not be stored in the file;
    // canWait: whether waiting can end with them stored (not while a file the user put at
    // the working file's path stands in their way).
    void quitWouldLoseChanges(int count, QString file, QString reason, bool canWait);
    // The user chose how to quit; the program ends now.
    void quitRequested();
    // The previous run ended without storing count changes, at time (local, as text), and why.
    void changesLost(int count, QString time, QString reason);
    // The previous run on the working file did not end with a normal quit: what it had not yet
    // stored then is lost, and the session shows what the file holds. cutOff: it was cut off (a
    // kill, a crash, a power cut); else it ended, but with changes it could not store, whose
    // count and time nothing could note.
    void lastRunEndedUnexpectedly(bool cutOff);
    void heldSessionFileChanged();

public slots:
    // Another program holds the session file (empty: it let go of it).
    void setHeldSessionFile(const QString& file);

private slots:
    void startSessionLoading();

private:
    enum class Phase
    {
        Idle,
        // The file chosen for a load is being checked; the current session goes on.
        Checking,
        Requested,
        Loading,
    };

    // The request step shared by the three loads.
    void load(const QUrl& url, SessionLoadType type);
    // Whether the chosen file passes the check; refused, the user is told and the current
    // session stays. False too when a stop came during the check.
    bool chosenFileReadable(const QUrl& url);
    // Saves the session to the file and names it so once the file is there; false (told as
    // sessionSaveFailed) when it did not reach it.
    bool saveToFileUrl(const QUrl& target);
    // Saves the session to the file and names it after it; a save that fails leaves the name
    // as it was.
    bool saveUnderName(const QUrl& sessionFile);
    // True, with a warning, while a load is requested or runs.
    bool refuseWhileLoading(const char* signature) const;
    // Empty when no load runs.
    void clearLoadingUrl();
    // The check of the chosen file has ended, and the scene hears so.
    void endFileCheck();
    // Opens the file the load type asks for. When a chosen file cannot be opened, the
    // working file, which the worker keeps as it was, is opened again: the current session
    // stays. Falls back to a clean session when the working file cannot be opened. False
    // when not even a clean session could be opened; the load has then been ended.
    bool openSessionDatabase(bool& setUrlAfterwards);
    void noteRefusal();
    // The session file manager's latest refusal as a sentence for the scene.
    QString refusalSentence() const;
    // After a failed open of the working file, the clean open must not delete what is in it.
    bool keepUnreadableWorkingFile();
    void failCleanOpen(const QString& reason);
    // Waits for a job of the database thread while the GUI thread keeps processing events,
    // then takes its result, which rethrows the job's failure.
    template <typename Result = void>
    static Result waitProcessingEvents(std::future<Result> job);
    // The data load, the channel assignment and the wait for the default snapshot recall.
    void loadConsoleData(const QElapsedTimer& loadTimer, bool setUrlAfterwards, bool& engineLoadEnded);
    void abandonLoad(const QString& reason, bool engineLoadEnded);
    // Ends a load that stopped because the program shuts down.
    void endStoppedLoad(bool engineLoadEnded);
    // A safe point of the load: leaves it (through endStoppedLoad) once stopLoading was called.
    void stopPoint() const;
    // After a failed open: a stop request (perhaps not yet delivered) made it fail, and the
    // load has been ended as stopped, nothing put aside or made in the file's place.
    bool endedByStopRequest();
    void finishLoad();
    static void processPendingEvents();

    KestruneCore::IConsole* m_console;
    Kestrune::Database::ISessionFileManager* m_sessionFileManager;
    std::shared_ptr<Kestrune::Core::IConsoleDataLoader> m_consoleDataLoader;
    IChannelAssigner* m_channelAssigner;
    std::shared_ptr<Kestrune::Core::IEngine> m_engine;
    QUrl m_loadingUrl;
    SessionLoadType m_loadType = Autosave;
    bool m_firstSession = true;
    // Since the request of the latest load: for a chosen file, since the choice, its check
    // included.
    QElapsedTimer m_requestTimer;
    bool m_checkingFile = false;
    QString m_heldSessionFile;
    // A save runs: the window is served meanwhile, and loads and other saves wait for it.
    bool m_saving = false;

    Phase m_phase = Phase::Idle;
    bool m_fellBack = false;
    // The chosen file could not be opened and the current session was opened again.
    bool m_keptCurrent = false;
    QString m_refusal;
    QString m_keptUnreadableFile;
    QString m_unreadableReason;
    QString m_unwritableWorkingFile;
    QString m_workingFileWriteFailure;
    QString m_cleanStartKeptFile;
    QStringList m_stoppedLoadKeptFiles;
    int m_lostCount = 0;
    QDateTime m_lostTime;
    QString m_lostReason;
    bool m_lastRunLeftItsLock = true;
    // Looks now and then whether the kept changes are stored, once the user chose to wait.
    QTimer* m_storedCheck = nullptr;
    bool m_stopping = false;
    // The data load's context while it runs, so that a stop reaches it.
    std::weak_ptr<Kestrune::Core::SessionLoadContext> m_loadContext;
    QTimer* m_startTimer;
};

} // namespace UserInterface
