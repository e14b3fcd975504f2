/*
 * Creates the notification source on first use and registers its result type by name for queued
 * signal delivery.
 */
#include "core/console/NotificationCenter.h"

namespace Kestrune::Core {

NotificationCenter* NotificationCenter::instance()
{
    static NotificationCenter center;
    return &center;
}

NotificationCenter::NotificationCenter()
{
    qRegisterMetaType<Kestrune::Core::RazidUsbLogWriteResult>("Kestrune::Core::RazidUsbLogWriteResult");
}

} // namespace Kestrune::Core
