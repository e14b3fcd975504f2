/*
 * Declares a send that is backed by preset JSON instead of a live channel.
 */
#pragma once

#include "core/console/ICopyableChannelBusSend.h"

#include <QJsonObject>

#include <memory>

namespace Kestrune::Core {

class PannerSerializer;

// One bus send of a channel preset with its panner.
class ChannelBusSendSerializer : public ICopyableChannelBusSend
{
public:
    // Takes the send's own object, in the form serialize() returns.
    explicit ChannelBusSendSerializer(QJsonObject object);
    ~ChannelBusSendSerializer() override;

    static QJsonObject serialize(const ICopyableChannelBusSend& send);

    float gain() const override;
    bool enabled() const override;
    KestruneCore::ChannelBusSendPosition busSendPosition() const override;
    const ICopyablePanner* copyablePan() const override;
    KestruneCore::BusMode busMode() const override;

private:
    // Constant after construction, so the panner built from it cannot fall out of step.
    const QJsonObject m_object;
    mutable std::unique_ptr<PannerSerializer> m_pan;
};

} // namespace Kestrune::Core
