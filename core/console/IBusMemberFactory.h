#pragma once

class QObject;

namespace KestruneCore {

class IBus;
class IChannelBusSend;
class IMatrixBusSend;
class IUninitializedBusMember;

// Makes the member of a bus for one send and appends it to the bus.
class IBusMemberFactory
{
public:
    virtual ~IBusMemberFactory() = default;

    virtual IUninitializedBusMember* createAndRegisterBusMemberFor(IChannelBusSend* send, IBus* bus,
                                                                   QObject* parent) = 0;
    virtual IUninitializedBusMember* createAndRegisterBusMemberFor(IMatrixBusSend* send, IBus* bus,
                                                                   QObject* parent) = 0;
};

} // namespace KestruneCore
