#pragma once

#include "core/console/ChannelType.h"
#include "core/console/CoreObject.h"

#include <QString>

namespace KestruneCore {

// A console channel (input, bus, master, matrix, control group or solo) as the rest of
// the model sees it: its identity and its name.
class IChannel : public CoreObject
{
    Q_OBJECT

public:
    using CoreObject::CoreObject;
    ~IChannel() override = default;

    // Inputs from 0, buses from 64, master 88, matrix from 89, solo from 100.
    virtual unsigned short engineChannelId() const = 0;
    // 0-based within the channel's kind.
    virtual unsigned short channelNumber() const = 0;
    virtual ChannelType channelType() const = 0;
    virtual QString name() const = 0;

signals:
    // On every rename.
    void nameChanged(const QString& new_name);
};

} // namespace KestruneCore
