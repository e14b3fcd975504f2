#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IInsert.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IInsertOscAddressBuilder;
class IInternalSocketInfo;

class IInsertFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Null for an insert number the console does not have.
    virtual IInsert* createInsert(IConsoleState* consoleState, IInsertOscAddressBuilder* builder,
                                  quint16 channelNumber, KestruneCore::ChannelType channelType,
                                  IInternalSocketInfo* socketInfo, QObject* parent) = 0;

signals:
    void insertCreated(KestruneCore::IInsert* insert);
};

} // namespace KestruneCore
