/*
 * Fixes the identity of one dynamics processor at construction, so that its address, channel id
 * and processor number can be read from one object.
 */
#pragma once

#include "core/console/IDynamicsProcessorOscAddressBuilder.h"

namespace KestruneCore {

class DynamicsProcessorOscAddressBuilder : public QObject, public IDynamicsProcessorOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IDynamicsProcessorOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    DynamicsProcessorOscAddressBuilder(quint16 id, quint16 processorNumber, const Common::OscAddress& base,
                                       const QString& word, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    quint16 processorNumber() const override;

private:
    const quint16 m_id;
    // Only reported to callers. Nothing here checks it against m_word, so whoever constructs the
    // builder must pass a matching pair.
    const quint16 m_processorNumber;
    const Common::OscAddress m_base;
    const QString m_word;
};

} // namespace KestruneCore
