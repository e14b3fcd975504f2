/*
 * Creates the dynamics processors of a channel and announces them by signal, so that code with no
 * part in the creation can still attach itself to each announced processor.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/processing/DynamicsType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IControllableDynamicsProcessor.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IDynamicsProcessorOscAddressBuilder;

class IDynamicsProcessorFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The parent has no default, so a caller has to name the owner or pass null on purpose.
    virtual IControllableDynamicsProcessor* createDynamicsProcessor(IConsoleState* consoleState,
                                                                    IDynamicsProcessorOscAddressBuilder* builder,
                                                                    quint16 channelNumber,
                                                                    KestruneCore::ChannelType channelType,
                                                                    KestruneCore::DynamicsType dynamicsType,
                                                                    QObject* parent) = 0;

signals:
    // Listeners get the plain IDynamicsProcessor, while the caller of the create method gets the
    // controllable interface.
    void dynamicsProcessorCreated(KestruneCore::IDynamicsProcessor* processor);
};

} // namespace KestruneCore
