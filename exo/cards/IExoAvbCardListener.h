/*
 * Adds two AVB module settings to the automatic sample-rate conversion reports; loopback mode and
 * module reboots have no report here.
 */
#pragma once

#include "exo/cards/AvbEthernetMode.h"
#include "exo/cards/AvbModuleSampleRate.h"
#include "exo/cards/IExoAutoSrcCardListener.h"

namespace Quorvel::EXO {

class IExoAvbCardListener : public IExoAutoSrcCardListener
{
public:
    ~IExoAvbCardListener() override = default;
    virtual void avbModuleSampleRateChanged(AvbModuleSampleRate rate) = 0;
    virtual void avbEthernetModeChanged(AvbEthernetMode mode) = 0;
};

} // namespace Quorvel::EXO
