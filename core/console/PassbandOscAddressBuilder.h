/*
 * Declares a builder for a pair of filters that delegates the real addresses to two child
 * builders. The words for both filters come from the constructor, so the same class can serve
 * owners that name them differently.
 */
#pragma once

#include "core/console/IPassbandOscAddressBuilder.h"

namespace KestruneCore {

class PassbandOscAddressBuilder : public QObject, public IPassbandOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IPassbandOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    PassbandOscAddressBuilder(quint16 id, const Common::OscAddress& base, const QString& highPassWord,
                              const QString& lowPassWord, QObject* parent);

    quint16 engineChannelId() const override;
    // The empty address: the filter pair is no node of its own.
    Common::OscAddress build() override;
    // The returned builder is a child of this object and must not be used after it is destroyed.
    IOscAddressBuilder* highPassFilterOscAddressBuilder() override;
    IOscAddressBuilder* lowPassFilterOscAddressBuilder() override;

private:
    const quint16 m_id;
    const Common::OscAddress m_base;
    const QString m_highPassWord;
    const QString m_lowPassWord;
};

} // namespace KestruneCore
