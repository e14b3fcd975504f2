#pragma once

#include "core/processing/IDynamicsProcessorFactory.h"

#include <memory>

namespace KestruneCore {

class IMeterFactory;

// Builds a processor with its gain-reduction meter and keeps the meter's resting value in
// step with the processor type: a gate's meter rests at 0, every other one at full scale.
class DynamicsProcessorFactory : public IDynamicsProcessorFactory
{
    Q_OBJECT

public:
    explicit DynamicsProcessorFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent = nullptr);

    IControllableDynamicsProcessor* createDynamicsProcessor(IConsoleState* consoleState,
                                                            IDynamicsProcessorOscAddressBuilder* builder,
                                                            quint16 channelNumber, ChannelType channelType,
                                                            DynamicsType dynamicsType, QObject* parent) override;

private:
    std::shared_ptr<IMeterFactory> m_meterFactory;
};

} // namespace KestruneCore
