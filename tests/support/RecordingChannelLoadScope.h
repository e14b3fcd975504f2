#pragma once

#include "core/session/ChannelLoadScope.h"

#include <QList>

// A channel load scope that keeps every group-send flag it is given; the other flags
// behave as an unattached scope's do.
class RecordingChannelLoadScope : public KestruneCore::ChannelLoadScope
{
    Q_OBJECT

public:
    explicit RecordingChannelLoadScope(QObject* parent = nullptr)
        : ChannelLoadScope(KestruneCore::ScopeChannelType::Other, parent)
    {
    }

    void setLoadBusGroupSendData(bool enabled) override { busGroupSendData << enabled; }

    QList<bool> busGroupSendData;
};
