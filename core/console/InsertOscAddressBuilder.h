/*
 * Declares the builder for the address of one insert of a channel, picked by its engine insert id,
 * together with the ids in use.
 */
#pragma once

#include "core/console/IInsertOscAddressBuilder.h"

namespace KestruneCore {

class InsertOscAddressBuilder : public QObject, public IInsertOscAddressBuilder
{
public:
    // These ids end up in the address, so changing one changes where messages for that insert go.
    static constexpr quint8 PreProcessingInsertId = 0;
    static constexpr quint8 PostProcessingInsertId = 1;
    static constexpr quint8 RecordingInsertId = 2;

    InsertOscAddressBuilder(quint16 id, const Common::OscAddress& base, quint8 engineInsertId, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    quint8 engineInsertId() const override;
    // The insert's receiver sits at the insert's own address.
    IOscAddressBuilder* createAudioReceiverAddressBuilder() override;

private:
    QString word() const;

    const quint16 m_id;
    const Common::OscAddress m_base;
    const quint8 m_engineInsertId;
};

} // namespace KestruneCore
