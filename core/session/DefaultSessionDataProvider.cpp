/*
 * Gives a session record its starting name and points its master fader at channel 25 of type
 * Master; null is ignored.
 */
#include "core/session/DefaultSessionDataProvider.h"

#include "core/console/ChannelType.h"
#include "core/session/ISessionData.h"

namespace KestruneCore {

void DefaultSessionDataProvider::setDefaultDataValues(Kestrune::Core::ISessionData* data)
{
    if (!data)
        return;
    data->setName(QStringLiteral("Session"));
    data->setMasterFaderChannelNumber(MasterChannelNumber);
    data->setMasterFaderChannelType(ChannelType::Master);
}

} // namespace KestruneCore
