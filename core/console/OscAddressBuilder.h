/*
 * Declares an address builder that takes its own copies of id, base and word; being const, they
 * give repeated build calls the same inputs.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

// A fixed word below a known address.
class OscAddressBuilder : public QObject, public IOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IOscAddressBuilder)

public:
    OscAddressBuilder(quint16 id, const Common::OscAddress& base, const QString& word, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;

private:
    const quint16 m_id;
    const Common::OscAddress m_base;
    const QString m_word;
};

} // namespace KestruneCore
