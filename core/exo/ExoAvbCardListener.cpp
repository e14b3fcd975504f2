/*
 * Forwards the AVB card's conversion error and direction to the slot's card state and ignores its
 * other two reports.
 */
#include "core/exo/ExoAvbCardListener.h"

namespace Kestrune::Core {

void ExoAvbCardListener::cardSrcErrorChanged(bool error)
{
    if (const std::shared_ptr<ExoCardState> state = card())
        state->setSamplerateConversionError(error);
}

// The card's directions have the console's numbers.
void ExoAvbCardListener::cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction)
{
    // This is a plain cast, so renumbering one enum must be matched in the other.
    if (const std::shared_ptr<ExoCardState> state = card())
        state->setSamplerateConversionDirection(SrcDirection(direction));
}

void ExoAvbCardListener::avbModuleSampleRateChanged(Quorvel::EXO::AvbModuleSampleRate)
{
}

void ExoAvbCardListener::avbEthernetModeChanged(Quorvel::EXO::AvbEthernetMode)
{
}

} // namespace Kestrune::Core
