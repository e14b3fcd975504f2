/*
 * Makes bus members for channel and matrix sends, the overload following the send's type, and
 * returns them ready for a name source to be set.
 */
#pragma once

#include "core/console/IBusMemberFactory.h"

namespace KestruneCore {

class BusMemberFactory : public IBusMemberFactory
{
public:
    IUninitializedBusMember* createAndRegisterBusMemberFor(IChannelBusSend* send, IBus* bus,
                                                           QObject* parent) override;
    IUninitializedBusMember* createAndRegisterBusMemberFor(IMatrixBusSend* send, IBus* bus,
                                                           QObject* parent) override;
};

} // namespace KestruneCore
