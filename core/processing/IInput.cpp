/*
 * Binds the input block's properties to their change signals and sets their starting values:
 * switches off, trim and delay at zero, balance and width at the defaults of their limits.
 */
#include "core/processing/IInput.h"

namespace KestruneCore {

// Polarity gets two accessors in place of a starting value. They are virtual, so a call through
// these pointers lands in the derived class.
IInput::IInput(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , gainTrackingEnabledProperty(this, &IInput::gainTrackingEnabledChanged, false)
    , trimProperty(this, &IInput::trimChanged, 0.0f)
    , delayProperty(this, &IInput::delayChanged, 0.0f)
    , delayEnabledProperty(this, &IInput::delayEnabledChanged, false)
    , balanceProperty(this, &IInput::balanceChanged, Kestrune::Core::Limits::Input::Balance::Default)
    , widthProperty(this, &IInput::widthChanged, Kestrune::Core::Limits::Input::Width::Default)
    , polarityProperty(this, &IInput::polarityChanged, &IInput::inputPolarityPropertySetter,
                       &IInput::inputPolarityPropertyGetter)
{
}

} // namespace KestruneCore
