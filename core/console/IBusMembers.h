#pragma once

namespace KestruneCore {

class IBusMember;

// The members of a bus, in the order they were appended. Members are never removed.
class IBusMembers
{
public:
    virtual ~IBusMembers() = default;

    virtual int count() const = 0;
    // Null when the index is negative or not below the count.
    virtual IBusMember* at(int index) = 0;
    // A null member, or one already listed, is ignored.
    virtual void append(IBusMember* member) = 0;
};

} // namespace KestruneCore
