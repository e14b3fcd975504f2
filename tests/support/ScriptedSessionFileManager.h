#pragma once

#include "database/sqlite/ISessionFileManager.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

// A session-file manager whose answers the test scripts. Every call is noted in a step list
// the test may share with other doubles ("check <url>", "open working file", "open clean",
// "open <path>", "save <url>"). Each future comes from a std::promise: ready at once, failed
// with a given text, ready only after the GUI thread has processed events a number of times
// (a chain of queued calls, one link per pass), or ready after a pause in a thread of its own.
class ScriptedSessionFileManager : public Kestrune::Database::ISessionFileManager
{
public:
    struct Answer
    {
        enum class Kind
        {
            Ready,
            Fail,
            ReadyAfterPolls,
            ReadyFromThread,
        };
        Kind kind = Kind::Ready;
        std::string failure;
        // The exception a failing job holds, when not a plain one with the failure's text.
        std::exception_ptr error;
        int polls = 0;
        int pauseMs = 0;
        // Runs in the first pass of events while a ReadyAfterPolls job waits.
        std::function<void()> duringWait;
    };

    static Answer ready() { return {}; }
    static Answer failing(std::string text)
    {
        Answer answer;
        answer.kind = Answer::Kind::Fail;
        answer.failure = std::move(text);
        return answer;
    }
    static Answer failingWith(std::exception_ptr error)
    {
        Answer answer;
        answer.kind = Answer::Kind::Fail;
        answer.error = std::move(error);
        return answer;
    }
    static Answer readyAfter(int polls, std::function<void()> duringWait = {})
    {
        Answer answer;
        answer.kind = Answer::Kind::ReadyAfterPolls;
        answer.polls = polls;
        answer.duringWait = std::move(duringWait);
        return answer;
    }
    static Answer readyFromThreadAfter(int pauseMs)
    {
        Answer answer;
        answer.kind = Answer::Kind::ReadyFromThread;
        answer.pauseMs = pauseMs;
        return answer;
    }

    explicit ScriptedSessionFileManager(QStringList* steps)
        : steps(steps)
    {
    }

    int checkSessionSchema(const QUrl& url,
                           const Kestrune::Database::CheckProgress& progress = Kestrune::Database::CheckProgress()) const override
    {
        *steps << "check " + url.toString();
        if (duringCheck)
            duringCheck(progress);
        return schemaResult;
    }
    QString refusal() const override { return refusalText; }
    std::future<void> saveAs(const QUrl& target) override
    {
        *steps << "save " + target.toString();
        return answer(saveAnswer);
    }
    std::future<void> open(bool clean) override
    {
        *steps << (clean ? "open clean" : "open working file");
        return answer(clean ? cleanAnswer : workingFileAnswer);
    }
    std::future<void> open(const std::string& utf8Path) override
    {
        *steps << "open " + QString::fromStdString(utf8Path);
        return answer(fileAnswer);
    }

    KeptChanges keptChanges() const override { return kept; }
    void letKeptChangesGo() override { *steps << "let kept changes go"; }

    QStringList* steps;
    int schemaResult = 0;
    KeptChanges kept;
    // Runs inside the check, on the thread that checks: a test reports progress or holds the check here.
    std::function<void(const Kestrune::Database::CheckProgress&)> duringCheck;
    QString refusalText;
    Answer workingFileAnswer;
    Answer cleanAnswer;
    Answer fileAnswer;
    Answer saveAnswer;
    // Passes of events seen by the links of ReadyAfterPolls jobs.
    int polls = 0;

private:
    std::future<void> answer(const Answer& scripted)
    {
        auto promise = std::make_shared<std::promise<void>>();
        std::future<void> future = promise->get_future();
        switch (scripted.kind) {
        case Answer::Kind::Ready:
            promise->set_value();
            break;
        case Answer::Kind::Fail:
            promise->set_exception(scripted.error ? scripted.error
                                                  : std::make_exception_ptr(std::runtime_error(scripted.failure)));
            break;
        case Answer::Kind::ReadyAfterPolls:
            link(promise, scripted.polls, scripted.duringWait);
            break;
        case Answer::Kind::ReadyFromThread:
            std::thread([promise, pause = scripted.pauseMs] {
                QThread::msleep(static_cast<unsigned long>(pause));
                promise->set_value();
            }).detach();
            break;
        }
        return future;
    }

    // One link per pass: an event posted while posted events are sent waits for the next pass.
    void link(const std::shared_ptr<std::promise<void>>& promise, int left, const std::function<void()>& duringWait)
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this, promise, left, duringWait] {
                ++polls;
                if (duringWait)
                    duringWait();
                if (left <= 1)
                    promise->set_value();
                else
                    link(promise, left - 1, {});
            },
            Qt::QueuedConnection);
    }

    QObject m_context;
};
