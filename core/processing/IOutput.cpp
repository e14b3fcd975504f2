#include "core/processing/IOutput.h"

namespace KestruneCore {

// The limits call the owner's virtual functions; they run only on writes, after the
// implementation is complete.
IOutput::IOutput(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , trimProperty(this, &IOutput::trimChanged, 0.0f, [this](const float& trim) { return clampTrimToValidRange(trim); })
    , outputPositionProperty(this, &IOutput::outputPositionChanged, ChannelBusSendPosition::PostFade,
                             [this](const ChannelBusSendPosition& position) {
                                 return channelType() == ChannelType::Input ? position
                                                                            : ChannelBusSendPosition::PostFade;
                             })
{
}

} // namespace KestruneCore
