#pragma once

#include "core/session/IChannelLoadScope.h"

#include <QList>

// A channel load scope that keeps every group-send flag it is given.
class RecordingChannelLoadScope : public KestruneCore::IChannelLoadScope
{
    Q_OBJECT

public:
    using IChannelLoadScope::IChannelLoadScope;

    void setLoadBusGroupSendData(bool enabled) override { busGroupSendData << enabled; }

    QList<bool> busGroupSendData;
};
