/*
 * Creates the console's bank list under the parent the caller passes in.
 */
#include "ui/layout/ConsoleBanksFactory.h"

#include "ui/layout/ConsoleBanks.h"

namespace UserInterface {

ConsoleBanks* ConsoleBanksFactory::createConsoleBanks(QObject* parent)
{
    return new ConsoleBanks(parent);
}

} // namespace UserInterface
