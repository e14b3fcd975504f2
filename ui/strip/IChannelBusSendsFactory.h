/*
 * Gives callers an interface object for a core channel's whole set of bus sends, apart from the
 * single-send factory.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IChannelBusSends;
}

namespace UserInterface {

class ChannelBusSends;

class IChannelBusSendsFactory
{
public:
    virtual ~IChannelBusSendsFactory() = default;

    virtual ChannelBusSends* createChannelBusSendsFor(KestruneCore::IChannelBusSends* sends, QObject* parent) = 0;
};

} // namespace UserInterface
