/*
 * Declares the factory for channel and bus input stages. Both public creation calls take the same
 * parameters, and a private builder repeats that signature. The factory shares ownership of the
 * meter factory, which therefore stays available for as long as this object can create inputs.
 */
#pragma once

#include "core/processing/IInputFactory.h"

#include <memory>

namespace KestruneCore {

class IMeterFactory;

// Builds a channel's input stage with its meter (three legs on the master, two elsewhere).
class InputFactory : public IInputFactory
{
    Q_OBJECT

public:
    explicit InputFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent = nullptr);

    IInput* createInput(quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
                        IInputOscAddressBuilder* builder, QObject* parent) override;
    IInput* createBusInput(quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
                           IInputOscAddressBuilder* builder, QObject* parent) override;

private:
    IInput* build(quint16 channelNumber, ChannelType channelType, IConsoleState* consoleState,
                  IInputOscAddressBuilder* builder, QObject* parent);

    std::shared_ptr<IMeterFactory> m_meterFactory;
};

} // namespace KestruneCore
