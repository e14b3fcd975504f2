/*
 * Declares the builder for an output address: id and base are copied at construction, whereas the
 * word is a class constant shared by all instances.
 */
#pragma once

#include "core/console/IOutputOscAddressBuilder.h"

namespace KestruneCore {

class OutputOscAddressBuilder : public QObject, public IOutputOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IOutputOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    static const QString Word;

    OutputOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;

private:
    const quint16 m_id;
    const Common::OscAddress m_base;
};

} // namespace KestruneCore
