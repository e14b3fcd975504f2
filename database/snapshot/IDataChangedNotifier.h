#pragma once

namespace Kestrune {
namespace Database {

// Told by a record after one of its values really changed.
class IDataChangedNotifier
{
public:
    virtual ~IDataChangedNotifier() = default;

    virtual void notify() = 0;
};

} // namespace Database
} // namespace Kestrune
