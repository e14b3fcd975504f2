#pragma once

#include <QString>

#include <functional>

class DesktopConsole;

// The home that the first starts of a test leave, when they only prepare what the test is about
// (the working file of a first start, the session menu placed on the macro bar): taken once in a
// run of the tests and copied to every test that begins with the same starts, which then goes on
// from the copy. The copies are kept in the folder MIXDESK_SHARED_HOMES names, one for each
// program; CTest names it and empties it as each of its runs begins. Without it, each test takes
// its starts itself.
class SharedHome
{
public:
    // Fills the console's home from the copy of that name, or, when there is none yet, takes the
    // starts on the console and keeps what they leave as the copy (unless the test has failed
    // by then). One test at a time looks for a copy and makes it; the others wait for it.
    static void fill(DesktopConsole& console, const QString& name, const std::function<void()>& takeStarts);
};
