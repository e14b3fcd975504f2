#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signals register their argument types on first use.
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IDynamicsOscAddressBuilder;
class IInternalSocketInfo;

// Builds the two dynamics blocks of a channel with their processors, filters and meters.
class IDynamicsFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual IMultiBandDynamics* createMultiBandDynamics(IConsoleState* consoleState, quint16 channelNumber,
                                                        KestruneCore::ChannelType channelType,
                                                        IDynamicsOscAddressBuilder* builder, QObject* parent) = 0;
    virtual IKeyedDynamics* createKeyedDynamics(IConsoleState* consoleState, quint16 channelNumber,
                                                KestruneCore::ChannelType channelType,
                                                IDynamicsOscAddressBuilder* builder, IInternalSocketInfo* socketInfo,
                                                QObject* parent) = 0;

signals:
    void multibandDynamicsCreated(KestruneCore::IMultiBandDynamics* dynamics);
    void keyedDynamicsCreated(KestruneCore::IKeyedDynamics* dynamics);
};

} // namespace KestruneCore
