#pragma once

#include <QObject>

namespace UserInterface {

// Rebuilds the console layout (banks, positions, unassigned and pinned channels) from the
// session's stored layout records after every session load. Used in the GUI thread.
class IChannelAssigner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChannelAssigner() override = default;

    virtual void assignChannels() = 0;

signals:
    // Once per assignChannels(): every channel has its layout record, no bank is filled yet.
    void channelLoadingFinished();
};

} // namespace UserInterface
