#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IEqualiserBand.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IOscAddressBuilder;

class IEqualiserBandFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual IEqualiserBand* createEqualiserBand(IOscAddressBuilder* bandBuilder, IConsoleState* consoleState,
                                                quint16 channelNumber, KestruneCore::ChannelType channelType,
                                                quint8 bandNumber, QObject* parent) = 0;

signals:
    void equaliserBandCreated(KestruneCore::IEqualiserBand* equaliserBand);
};

} // namespace KestruneCore
