#pragma once

class QObject;

namespace KestruneCore {

class IChannelOscAddressBuilder;
class ISoloChannelOscAddressBuilder;
class IGraphicsEqualiserModelOscAddressBuilder;

// Hands out the root builders and numbers the channels of each kind. The given QObject
// becomes the parent of the new root builder.
class IOscAddressBuilderFactory
{
public:
    virtual ~IOscAddressBuilderFactory() = default;

    virtual IChannelOscAddressBuilder* createNextInputChannelOscAddressBuilder(QObject* parent) = 0;
    virtual IChannelOscAddressBuilder* createNextBusChannelOscAddressBuilder(QObject* parent) = 0;
    virtual IChannelOscAddressBuilder* createNextControlGroupChannelOscAddressBuilder(QObject* parent) = 0;
    virtual IChannelOscAddressBuilder* createMasterChannelOscAddressBuilder(QObject* parent) = 0;
    virtual ISoloChannelOscAddressBuilder* createNextSoloChannelOscAddressBuilder(QObject* parent) = 0;
    virtual IChannelOscAddressBuilder* createNextMatrixChannelOscAddressBuilder(QObject* parent) = 0;
    virtual IGraphicsEqualiserModelOscAddressBuilder* createGraphicsEqualiserOscAddressBuilder(QObject* parent) = 0;
};

} // namespace KestruneCore
