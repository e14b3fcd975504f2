#pragma once

#include "core/io/AudioReceiver.h"

namespace KestruneCore {

// The three-socket input point of a solo channel and of the master's insert return. The
// centre socket is visited first when reading and writing what is routed, and takes
// part only in LCR (as the centre leg) and LRM (as a mono third signal). The width is
// kept for setEnabled and starts as Mono.
class LCRReceiver : public AudioReceiver
{
    Q_OBJECT

public:
    LCRReceiver(std::shared_ptr<IReceiverSocket> leftSocket,
                std::shared_ptr<IReceiverSocket> rightSocket,
                std::shared_ptr<IReceiverSocket> centerSocket,
                QObject* parent = nullptr);

    std::weak_ptr<IReceiverSocket> centerSocket() const override;
    void setEnabled(bool enabled) override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;

protected:
    IReceiverSocket* centerReceiverSocket() const override;

private:
    bool usesCenterSocket() const;

    Kestrune::Core::ChannelMode m_mode = Kestrune::Core::ChannelMode::Mono;
    const std::shared_ptr<IReceiverSocket> m_centerSocket;
};

} // namespace KestruneCore
