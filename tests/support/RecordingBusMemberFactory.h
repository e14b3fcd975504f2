#pragma once

#include "core/console/IBusMemberFactory.h"
#include "core/console/MatrixBusMember.h"

#include <vector>

// Makes real matrix bus members and notes each (send, bus, member) in the order asked,
// in place of appending them to the bus. Channel sends are only counted.
class RecordingBusMemberFactory : public KestruneCore::IBusMemberFactory
{
public:
    KestruneCore::IUninitializedBusMember* createAndRegisterBusMemberFor(KestruneCore::IChannelBusSend*,
                                                                         KestruneCore::IBus*, QObject*) override
    {
        ++channelRequests;
        return nullptr;
    }
    KestruneCore::IUninitializedBusMember* createAndRegisterBusMemberFor(KestruneCore::IMatrixBusSend* send,
                                                                         KestruneCore::IBus* bus,
                                                                         QObject* parent) override
    {
        auto* member = new KestruneCore::MatrixBusMember(send, parent);
        created.push_back({send, bus, member});
        return member;
    }

    struct Created
    {
        KestruneCore::IMatrixBusSend* send;
        KestruneCore::IBus* bus;
        KestruneCore::MatrixBusMember* member;
    };
    std::vector<Created> created;
    int channelRequests = 0;
};
