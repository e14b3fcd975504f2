/*
 * Creates a channel's equaliser from its address builder, console state and socket information,
 * and announces it by signal to code that did not ask for it.
 */
#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IEqualiser.h"

#include <QObject>

namespace KestruneCore {
// Declared in KestruneCore, where these types belong; inside Kestrune::Core the same names would
// introduce different, unrelated types.
class IConsoleState;
class IEqualiserOscAddressBuilder;
class IInternalSocketInfo;
} // namespace KestruneCore

namespace Kestrune::Core {

class IEqualiserFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual KestruneCore::IEqualiser* createEqualiser(KestruneCore::IEqualiserOscAddressBuilder* builder,
                                                      KestruneCore::IConsoleState* consoleState, quint16 channelNumber,
                                                      KestruneCore::ChannelType channelType,
                                                      KestruneCore::IInternalSocketInfo* socketInfo,
                                                      QObject* parent) = 0;

signals:
    // The argument type is written with its namespace because Qt matches string-based connections
    // by the text of the signature.
    void equaliserCreated(KestruneCore::IEqualiser* equaliser);
};

} // namespace Kestrune::Core
