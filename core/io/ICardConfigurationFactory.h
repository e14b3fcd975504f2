/*
 * Contract for turning a card's port type, number, details and OSC address into a
 * CardConfiguration; creation is const and returns by value, so the caller owns the result and has
 * nothing to release.
 */
#pragma once

#include "common/OscAddress.h"
#include "core/io/CardConfiguration.h"
#include "core/io/CardDetails.h"
#include "core/io/PortType.h"

#include <QtGlobal>

namespace Kestrune {
namespace Core {

class ICardConfigurationFactory
{
public:
    virtual ~ICardConfigurationFactory() = default;

    virtual CardConfiguration createCardConfiguration(PortType portType,
                                                      quint16 cardNumber,
                                                      const CardDetails& cardDetails,
                                                      const ::Common::OscAddress& cardAddress) const = 0;
};

} // namespace Core
} // namespace Kestrune
