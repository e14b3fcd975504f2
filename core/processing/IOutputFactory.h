#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IOutput.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IInternalSocketInfo;
class IOutputOscAddressBuilder;

class IOutputFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual IOutput* createOutput(IConsoleState* consoleState, IOutputOscAddressBuilder* builder,
                                  quint16 channelNumber, KestruneCore::ChannelType channelType,
                                  IInternalSocketInfo* socketInfo, QObject* parent) = 0;

signals:
    void outputCreated(KestruneCore::IOutput* output);
};

} // namespace KestruneCore
