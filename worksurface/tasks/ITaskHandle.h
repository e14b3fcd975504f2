#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// A repeating task as its owner sees it in the pool.
class ITaskHandle
{
public:
    virtual ~ITaskHandle() = default;

    virtual quint64 id() const = 0;
    // The pool drops the task at its next pass. Answers whether it was cancelled already.
    virtual bool cancel() = 0;
};

} // namespace Kestrune::Worksurface
