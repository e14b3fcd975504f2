#pragma once

#include <QString>

#include <functional>

namespace KestruneCore {

class IBusMember;

// A bus member before it knows whose name to show. Setting the name source hands the same
// object back as a complete member.
class IUninitializedBusMember
{
public:
    virtual ~IUninitializedBusMember() = default;

    // Announces the name at once. An empty function keeps the current source.
    virtual IBusMember* setAuxBusMemberNameSource(const std::function<QString()>& nameSource) = 0;
};

} // namespace KestruneCore
