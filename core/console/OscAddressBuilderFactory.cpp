/*
 * Hands out address builders for the channels, numbering them by kind. Input, bus, control group,
 * solo and matrix channels each draw from their own counter, so the order of creation calls within
 * a kind decides which channel gets which id. Except for solo and graphics equaliser builders,
 * everything goes through createChannelBuilder, which puts the id below the common channel base.
 */
#include "core/console/OscAddressBuilderFactory.h"

#include "core/console/ChannelOscAddressBuilder.h"
#include "core/console/GraphicsEqualiserModelOscAddressBuilder.h"
#include "core/console/IConsoleSettings.h"
#include "core/console/SoloChannelOscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString ChannelBase = QStringLiteral("/channel");
}

// The settings are read here and not kept, so they must not be null, and later changes to them do
// not affect the numbering.
OscAddressBuilderFactory::OscAddressBuilderFactory(const std::shared_ptr<Kestrune::Core::IConsoleSettings>& settings,
                                                   QObject* parent)
    : QObject(parent)
    , m_nextInputId(settings->firstInputChannelEngineId())
    , m_nextBusId(settings->firstBusChannelEngineId())
    , m_nextControlGroupId(settings->firstControlGroupChannelOscId())
    , m_masterId(settings->masterBusChannelEngineId())
    , m_nextSoloId(settings->firstSoloChannelEngineId())
    , m_nextMatrixId(settings->firstMatrixChannelEngineId())
{
}

IChannelOscAddressBuilder* OscAddressBuilderFactory::createNextInputChannelOscAddressBuilder(QObject* parent)
{
    // The id in use is the one before the increment: with a base of 1, the first two calls yield 1
    // and 2.
    return createChannelBuilder(m_nextInputId++, parent);
}

IChannelOscAddressBuilder* OscAddressBuilderFactory::createNextBusChannelOscAddressBuilder(QObject* parent)
{
    return createChannelBuilder(m_nextBusId++, parent);
}

IChannelOscAddressBuilder* OscAddressBuilderFactory::createNextControlGroupChannelOscAddressBuilder(QObject* parent)
{
    return createChannelBuilder(m_nextControlGroupId++, parent);
}

IChannelOscAddressBuilder* OscAddressBuilderFactory::createMasterChannelOscAddressBuilder(QObject* parent)
{
    // Does not count up, so repeated calls give builders with the same id.
    return createChannelBuilder(m_masterId, parent);
}

ISoloChannelOscAddressBuilder* OscAddressBuilderFactory::createNextSoloChannelOscAddressBuilder(QObject* parent)
{
    return new SoloChannelOscAddressBuilder(static_cast<quint16>(m_nextSoloId++), parent);
}

IChannelOscAddressBuilder* OscAddressBuilderFactory::createNextMatrixChannelOscAddressBuilder(QObject* parent)
{
    return createChannelBuilder(m_nextMatrixId++, parent);
}

IGraphicsEqualiserModelOscAddressBuilder* OscAddressBuilderFactory::createGraphicsEqualiserOscAddressBuilder(
    QObject* parent)
{
    return new GraphicsEqualiserModelOscAddressBuilder(parent);
}

IChannelOscAddressBuilder* OscAddressBuilderFactory::createChannelBuilder(quint32 id, QObject* parent)
{
    // The counters have 32 bits but the builder takes 16, so ids must stay at or below 65535;
    // 65536 would become 0.
    return new ChannelOscAddressBuilder(Common::OscAddress(ChannelBase), static_cast<quint16>(id), parent);
}

} // namespace KestruneCore
