/*
 * Interface that builds one socket's configuration from its details, the OSC address of its card
 * and its number; the call is const and returns by value.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/io/SocketConfiguration.h"
#include "core/io/SocketDetails.h"

#include <QtGlobal>

namespace KestruneCore {

class ISocketConfigurationFactory
{
public:
    virtual ~ISocketConfigurationFactory() = default;

    virtual Kestrune::Core::SocketConfiguration
    createSocketConfiguration(const Kestrune::Core::SocketDetails& socketDetails,
                              const Common::OscAddress& cardAddress,
                              quint16 socketNumber) const = 0;
};

} // namespace KestruneCore
