#pragma once

#include "core/io/ILocalCardFactory.h"

namespace KestruneCore {
class IHeadphoneController;
}

namespace Kestrune::Core {

class ILocalSocketFactory;

// Builds the cards of the local I/O: inputs become sender sockets, outputs receiver
// sockets, both from the local socket factory. The receivers of the headphone card go
// to the headphone controller, which follows their trim.
class CardFactory : public ILocalCardFactory
{
public:
    CardFactory(std::shared_ptr<ILocalSocketFactory> localSocketFactory,
                KestruneCore::IHeadphoneController* headphoneController);

    std::shared_ptr<KestruneCore::ICard> createLocalCard(const CardConfiguration& configuration) const override;

private:
    std::shared_ptr<ILocalSocketFactory> m_localSocketFactory;
    KestruneCore::IHeadphoneController* m_headphoneController;
};

} // namespace Kestrune::Core
