#pragma once

#include "core/processing/IPassbandFactory.h"

#include <QObject>

namespace KestruneCore {

// Builds pass-bands over the audible range, 20 Hz to 20 kHz, in their default state.
class PassbandFactory : public QObject, public IPassbandFactory
{
    Q_OBJECT

public:
    static constexpr float MinimumFrequency = 20.0f;
    static constexpr float MaximumFrequency = 20000.0f;

    explicit PassbandFactory(QObject* parent = nullptr);

    IPassband* createPassband(IConsoleState* consoleState, PassbandType type, quint16 channelNumber,
                              ChannelType channelType, IPassbandOscAddressBuilder* builder, QObject* parent) override;
};

} // namespace KestruneCore
