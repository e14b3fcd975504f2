/*
 * Creates input blocks for channels and for buses through separate methods and reports them
 * through one shared signal.
 */
#pragma once

#include "core/console/ChannelType.h"
// Complete, so that the creation signal registers its argument type on first use.
#include "core/processing/IInput.h"

#include <QObject>

namespace KestruneCore {

class IConsoleState;
class IInputOscAddressBuilder;

class IInputFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual IInput* createInput(quint16 channelNumber, KestruneCore::ChannelType channelType,
                                IConsoleState* consoleState, IInputOscAddressBuilder* builder, QObject* parent) = 0;
    // Takes the same arguments as createInput, so calling the wrong one compiles; the choice of
    // method is what asks for a bus input.
    virtual IInput* createBusInput(quint16 channelNumber, KestruneCore::ChannelType channelType,
                                   IConsoleState* consoleState, IInputOscAddressBuilder* builder,
                                   QObject* parent) = 0;

signals:
    // The signal does not say which method made the input; a listener can ask the input for its
    // channelType().
    void inputCreated(KestruneCore::IInput* input);
};

} // namespace KestruneCore
