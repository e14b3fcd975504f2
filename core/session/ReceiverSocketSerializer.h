#pragma once

#include "core/io/ICopyableReceiverSocket.h"
#include "core/io/ICopyableSenderSocketProperties.h"

#include <QJsonObject>

#include <memory>

namespace Kestrune::Core {

class ISocketRegistry;

// A receiver socket of a channel preset: the place of the sender it was routed to and,
// for input sockets, the preamp values of that sender. The stored place is looked up in
// the current I/O configuration each time the route is asked for.
class ReceiverSocketSerializer : public ICopyableReceiverSocket, public ICopyableSenderSocketProperties
{
public:
    ReceiverSocketSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry);

    // withProperties is false for a side chain: its sender's preamp belongs to the input
    // that uses it, not to the dynamics.
    static QJsonObject serialize(const ICopyableReceiverSocket& socket, bool withProperties);

    // Empty when the stored route is incomplete or no such sender exists now.
    std::weak_ptr<KestruneCore::ISenderSocket> routedSocket() const override;
    const ICopyableSenderSocketProperties* socketProperties() const override;

    float trim() const override;
    float gain() const override;
    bool phantomPower() const override;
    bool padEnabled() const override;
    int frequency() const override;
    bool sampleRateConvert() const override;
    bool socketSwitchedToMic() const override;

    bool hasTrimProperty() const override;
    bool hasGainProperty() const override;
    bool hasPhantomPowerProperty() const override;
    bool hasPadProperty() const override;
    bool hasFrequencyProperty() const override;
    bool hasSampleRateConvertProperty() const override;
    bool hasMicLineInSwitchProperty() const override;

    // Routes stored before they carried a version numbered the internal sockets the old way.
    static quint16 renumberedInternalSocketId(quint16 id);

private:
    QJsonObject properties() const;

    const QJsonObject m_object;
    const std::shared_ptr<ISocketRegistry> m_socketRegistry;
};

} // namespace Kestrune::Core
