#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a piece of a test in a child process of its own, where a crash (a stack overflow
// above all) or a hang ends the child and is seen by the test instead of ending or holding
// the test program. The child is forked, so it starts with the test's objects as they are;
// it leaves by _exit, running no destructor of the test program's.
namespace ChildProcess {

struct Outcome
{
    // "exit 0", "signal 11", or "still running after the bound" (the child is then killed).
    std::string status;
    // What the body answered; empty unless it returned.
    std::string answer;
};

// `body` returns a std::string, handed back as the answer.
template<typename Body>
Outcome run(Body body, std::chrono::milliseconds bound)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {"no pipe", {}};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return {"no fork", {}};
    if (child == 0) {
        ::close(ends[0]);
        std::string answer;
        try {
            answer = body();
        } catch (const std::exception& error) {
            answer = std::string("threw: ") + error.what();
        }
        for (size_t written = 0; written < answer.size();) {
            const ssize_t count = ::write(ends[1], answer.data() + written, answer.size() - written);
            if (count <= 0)
                break;
            written += size_t(count);
        }
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(ends[1]);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    Outcome outcome;
    const auto readAnswer = [&] {
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0)
            outcome.answer.append(buffer, size_t(count));
    };
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    for (;;) {
        readAnswer();
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ::close(ends[0]);
            outcome.status = "still running after the bound";
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    readAnswer();
    ::close(ends[0]);
    outcome.status = WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                       : "signal " + std::to_string(WTERMSIG(status));
    return outcome;
}

} // namespace ChildProcess
