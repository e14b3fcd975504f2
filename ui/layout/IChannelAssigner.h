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
    // The program is going: a running or later assignment leaves the banks it has not filled
    // yet empty. Every layout record is made before the first bank is filled, so what is
    // stored stays whole.
    virtual void stopAssigning() = 0;

signals:
    // Once per assignChannels(): every channel has its layout record, no bank is filled yet.
    void channelLoadingFinished();
};

} // namespace UserInterface
