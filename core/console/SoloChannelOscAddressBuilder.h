/*
 * Declares the address builder for a solo channel, whose only state of its own is an id fixed at
 * construction. All addresses are computed from that id on request, so repeated calls to build()
 * give equal results.
 */
#pragma once

#include "core/console/ISoloChannelOscAddressBuilder.h"

namespace KestruneCore {

// QObject must stay the first base, as moc requires. Listing the interfaces in Q_INTERFACES lets
// qobject_cast reach each of them from a plain QObject pointer.
class SoloChannelOscAddressBuilder : public QObject, public ISoloChannelOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::ISoloChannelOscAddressBuilder KestruneCore::IChannelOscAddressBuilder
                     KestruneCore::IOscAddressBuilder)

public:
    SoloChannelOscAddressBuilder(quint16 id, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    IInputOscAddressBuilder* inputAddressBuilder() override;
    // Returns null, as do recordingInsertOscBuilder() and channelBusSendsAddressBuilder().
    IOscAddressBuilder* valvoraOscAddressBuilder() override;
    IOutputOscAddressBuilder* outputAddressBuilder() override;
    IInsertOscAddressBuilder* preProcessingInsertOscBuilder() override;
    IInsertOscAddressBuilder* postProcessingInsertOscBuilder() override;
    IInsertOscAddressBuilder* recordingInsertOscBuilder() override;
    IOscAddressBuilder* panAddressBuilder() override;
    IChannelBusSendsAddressBuilder* channelBusSendsAddressBuilder() override;
    IEqualiserOscAddressBuilder* equaliserAddressBuilder() override;
    IDynamicsOscAddressBuilder* dynamicsAddressBuilder() override;
    IOscAddressBuilder* soloInputAddressBuilder() override;
    IOscAddressBuilder* soloOutputAddressBuilder() override;

private:
    const quint16 m_id;
};

} // namespace KestruneCore
