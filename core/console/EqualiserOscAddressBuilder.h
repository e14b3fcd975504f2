/*
 * Gives the same equaliser address however often it is asked, but a different band builder each
 * time, because the object remembers how far through the bands it has come.
 */
#pragma once

#include "core/console/IEqualiserOscAddressBuilder.h"

namespace KestruneCore {

class EqualiserOscAddressBuilder : public QObject, public IEqualiserOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IEqualiserOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    EqualiserOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    IOscAddressBuilder* createNextEqualiserBandAddressBuilder() override;
    // The channel's filters sit beside the equaliser, not below it.
    IPassbandOscAddressBuilder* createPassbandAddressBuilder() override;

private:
    const quint16 m_id;
    const Common::OscAddress m_base;
    // Index of the last band handed out, -1 while there is none. It is not reset, so starting
    // again at band 0 takes a new object.
    qint32 m_bandCounter = -1;
};

} // namespace KestruneCore
