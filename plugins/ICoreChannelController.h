#pragma once

#include "plugins/api/IChannelBusSendController.h"
#include "plugins/api/IChannelController.h"
#include "plugins/api/IChannelDynamicsController.h"
#include "plugins/api/IChannelEqualiserController.h"
#include "plugins/api/IChannelInputController.h"
#include "plugins/api/IChannelInsertController.h"

#include <QObject>

namespace Kestrune::Core {

// The six channel faces of the plug-in API joined in one object, which the plug-in
// manager owns and hands out face by face.
class ICoreChannelController : public Kestrune::IChannelController,
                               public Kestrune::IChannelInputController,
                               public Kestrune::IChannelInsertController,
                               public Kestrune::IChannelEqualiserController,
                               public Kestrune::IChannelBusSendController,
                               public Kestrune::IChannelDynamicsController
{
public:
    ~ICoreChannelController() override = default;
};

} // namespace Kestrune::Core

Q_DECLARE_INTERFACE(Kestrune::Core::ICoreChannelController, "ICoreChannelController")
