#pragma once

#include <atomic>

namespace Kestrune {
namespace Database {

// What the worker knows of a file the user put at the working file's path while the program
// had the working file open (moved back over it, copied there while the program wrote the
// session anew): that file is the user's choice, and is neither written into nor replaced. The
// program keeps the session it holds, its changes queued in memory, until the path is free
// again or the user saves the session elsewhere. Waiting cannot end while the file is there.
//
// A Save as meanwhile puts the queued changes into a file: from then on only those handed in
// after it are in no file, and only those are counted as changes a quit would lose.
//
// Written on the database thread, read from any thread.
class ReplacedWorkingFile
{
public:
    bool replaced() const { return m_replaced.load(); }
    // The path holds the user's file from now on. True the first time.
    bool replace() { return !m_replaced.exchange(true); }
    // The path is free again, or another file is open: nothing is counted as saved any more.
    void clear()
    {
        m_replaced = false;
        m_saved = 0;
        m_alsoSaved = 0;
    }
    // How many queued statements a Save as put into its file (marked on each statement, so
    // that a later value of a waiting update counts as in no file again).
    void setInSavedFile(int count) { m_saved = count; }
    // A Save as has just put every queued statement it could into its file: what restated the
    // file before it is among them.
    void saved() { m_alsoSaved = 0; }
    // So many statements handed in after the last Save as restate what its file holds.
    void savedAlso(int count)
    {
        if (m_replaced.load())
            m_alsoSaved += count;
    }
    // Of the queued statements, those in no file.
    int inNoFile(int queued) const
    {
        const int saved = m_replaced.load() ? m_saved.load() + m_alsoSaved.load() : 0;
        return queued > saved ? queued - saved : 0;
    }

private:
    std::atomic<bool> m_replaced{false};
    std::atomic<int> m_saved{0};
    std::atomic<int> m_alsoSaved{0};
};

} // namespace Database
} // namespace Kestrune
