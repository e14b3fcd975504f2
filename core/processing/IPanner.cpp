/*
 * Ties the three pan properties to their change signals and starts each at the default of its own
 * limits type, so that range and start value share one source.
 */
#include "core/processing/IPanner.h"

namespace Kestrune::Core {

IPanner::IPanner(KestruneCore::IConsoleState* consoleState, DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , balanceProperty(this, &IPanner::balanceChanged, Limits::Pan::Balance::Default)
    , lcrBlendProperty(this, &IPanner::lcrBlendChanged, Limits::Pan::LcrBlend::Default)
    , lrmSendGainProperty(this, &IPanner::lrmSendGainChanged, Limits::Pan::LrmSendGain::Default)
{
}

} // namespace Kestrune::Core
