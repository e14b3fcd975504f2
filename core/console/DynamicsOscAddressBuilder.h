#pragma once

#include "core/console/IDynamicsOscAddressBuilder.h"

namespace KestruneCore {

// The engine numbers the dynamics bands its own way: the second multiband processor is band 2,
// the third band 1, and the side-chain filters share their nodes with the processors.
class DynamicsOscAddressBuilder : public QObject, public IDynamicsOscAddressBuilder
{
    Q_OBJECT
    Q_INTERFACES(KestruneCore::IDynamicsOscAddressBuilder KestruneCore::IOscAddressBuilder)

public:
    DynamicsOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent);

    quint16 engineChannelId() const override;
    Common::OscAddress build() override;
    IDynamicsProcessorOscAddressBuilder* firstMultiBandAddressBuilder() override;
    IDynamicsProcessorOscAddressBuilder* secondMultiBandAddressBuilder() override;
    IDynamicsProcessorOscAddressBuilder* thirdMultiBandAddressBuilder() override;
    IPassbandOscAddressBuilder* multiBandPassbandAddressBuilder() override;
    IDynamicsProcessorOscAddressBuilder* keyedAddressBuilder() override;
    IPassbandOscAddressBuilder* keyedPassbandAddressBuilder() override;

private:
    IDynamicsProcessorOscAddressBuilder* processorBuilder(quint16 band);

    const quint16 m_id;
    const Common::OscAddress m_base;
};

} // namespace KestruneCore
