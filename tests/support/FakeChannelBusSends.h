/*
 * Keeps raw pointers to sends in the order they were added and answers lookups by position or bus
 * number. It never deletes a send, so the test must keep each one alive while it is listed.
 */
#pragma once

#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"

#include <vector>

// The sends of one channel as a plain list.
class FakeChannelBusSends : public KestruneCore::IChannelBusSends
{
public:
    void addBusSend(KestruneCore::IChannelBusSend* send) override
    {
        // Null is dropped here because sendWithBusNumber dereferences each entry unchecked;
        // duplicates are kept.
        if (send)
            list.push_back(send);
    }
    quint16 count() const override { return quint16(list.size()); }
    KestruneCore::IChannelBusSend* at(quint16 index) const override
    {
        return index < list.size() ? list[index] : nullptr;
    }
    void setSendingBusChannel(KestruneCore::IBusChannel*) override {}
    const std::vector<KestruneCore::IChannelBusSend*>& sends() const override { return list; }
    KestruneCore::IChannelBusSend* sendWithBusNumber(quint16 busNumber) const override
    {
        for (KestruneCore::IChannelBusSend* send : list) {
            if (send->busNumber() == busNumber)
                return send;
        }
        // With duplicate bus numbers the earliest added send wins; no match gives null.
        return nullptr;
    }

    std::vector<KestruneCore::IChannelBusSend*> list;
};
