#pragma once

#include <QString>

#include <functional>

namespace KestruneCore {

// The display name of a bus member, read through a function of whoever sends. Starts out
// empty; an empty function is refused (calling one would end the program) and logged.
class MemberNameSource
{
public:
    // Returns whether the function was taken; owner names the caller in the log line.
    bool set(const std::function<QString()>& source, const char* owner);
    QString name() const;

private:
    std::function<QString()> m_source = [] { return QString(); };
};

} // namespace KestruneCore
