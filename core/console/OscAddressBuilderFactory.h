/*
 * Declares the factory that numbers channels and creates their address builders. Each kind of
 * channel with a running number has its own counter, advanced by one per creation call, while the
 * master id is fixed. The counters are plain integers without a lock, so creation calls must not
 * run at the same time in several threads.
 */
#pragma once

#include "core/console/IOscAddressBuilderFactory.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

// Numbers the channels of one run: the running ids start at the settings' bases, read once,
// and only grow.
class OscAddressBuilderFactory : public QObject, public IOscAddressBuilderFactory
{
    Q_OBJECT

public:
    OscAddressBuilderFactory(const std::shared_ptr<Kestrune::Core::IConsoleSettings>& settings,
                             QObject* parent = nullptr);

    IChannelOscAddressBuilder* createNextInputChannelOscAddressBuilder(QObject* parent) override;
    IChannelOscAddressBuilder* createNextBusChannelOscAddressBuilder(QObject* parent) override;
    IChannelOscAddressBuilder* createNextControlGroupChannelOscAddressBuilder(QObject* parent) override;
    IChannelOscAddressBuilder* createMasterChannelOscAddressBuilder(QObject* parent) override;
    ISoloChannelOscAddressBuilder* createNextSoloChannelOscAddressBuilder(QObject* parent) override;
    IChannelOscAddressBuilder* createNextMatrixChannelOscAddressBuilder(QObject* parent) override;
    IGraphicsEqualiserModelOscAddressBuilder* createGraphicsEqualiserOscAddressBuilder(QObject* parent) override;

private:
    // Shared by the creators whose builders sit below the channel base; the caller has already
    // chosen and advanced the id.
    IChannelOscAddressBuilder* createChannelBuilder(quint32 id, QObject* parent);

    quint32 m_nextInputId;
    quint32 m_nextBusId;
    quint32 m_nextControlGroupId;
    // Const because there is a single master id, in contrast to the counters around it.
    const quint32 m_masterId;
    quint32 m_nextSoloId;
    quint32 m_nextMatrixId;
};

} // namespace KestruneCore
