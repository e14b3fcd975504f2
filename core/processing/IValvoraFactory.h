#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IValvora.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IOscAddressBuilder;

class IValvoraFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // builder: the channel's tube builder, whose address is the channel's with "tube".
    virtual IValvora* createValvora(IConsoleState* consoleState, IOscAddressBuilder* builder, quint16 channelNumber,
                                    KestruneCore::ChannelType channelType, QObject* parent) = 0;

signals:
    void valvoraCreated(KestruneCore::IValvora* valvora);
};

} // namespace KestruneCore
