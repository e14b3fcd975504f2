#pragma once

#include <QObject>

namespace KestruneCore {

// The recall flags of one channel: which of its stored aspects a recall may load. The
// channel keeps it for the recall and the interface; it never reads the flags itself.
class IChannelLoadScope : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChannelLoadScope() override = default;

    // Lets a recall load the channel's group-send data.
    virtual void setLoadBusGroupSendData(bool enabled) = 0;
};

} // namespace KestruneCore
