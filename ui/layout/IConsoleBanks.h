#pragma once

#include <QtGlobal>

namespace UserInterface {

class ChannelBank;

// The banks of the console in display order; the master bank is not among them.
class IConsoleBanks
{
public:
    virtual ~IConsoleBanks() = default;

    // The first bank with that bank index, or null.
    virtual ChannelBank* bankWithIndex(quint16 index) const = 0;
    virtual void add(ChannelBank* bank) = 0;
    virtual void remove(ChannelBank* bank) = 0;
    virtual int count() const = 0;
    // Null outside the list.
    virtual ChannelBank* bankAt(int index) const = 0;
    // Drops every bank from the list without destroying it.
    virtual void clear() = 0;
};

} // namespace UserInterface
