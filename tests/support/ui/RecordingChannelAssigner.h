#pragma once

#include "ui/layout/IChannelAssigner.h"

#include <QStringList>

#include <functional>

// A channel assigner that notes "assign channels" in a step list the test may share with
// other doubles, announces channelLoadingFinished as the real one does, and then runs
// `onAssign` (which may throw).
class RecordingChannelAssigner : public UserInterface::IChannelAssigner
{
    Q_OBJECT

public:
    explicit RecordingChannelAssigner(QStringList* steps, QObject* parent = nullptr)
        : IChannelAssigner(parent)
        , steps(steps)
    {
    }

    void assignChannels() override
    {
        *steps << QStringLiteral("assign channels");
        emit channelLoadingFinished();
        if (onAssign)
            onAssign();
    }

    void stopAssigning() override { *steps << QStringLiteral("stop assigning"); }

    QStringList* steps;
    std::function<void()> onAssign;
};
