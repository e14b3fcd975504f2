/*
 * Wires the four filter properties of a pass-band: the two switches store their own value and
 * start off, while the two corner frequencies are passed on to virtual functions of the
 * implementing class.
 */
#include "core/processing/IPassband.h"

namespace KestruneCore {

// The frequency accessors are pure virtual at this level, so neither frequency may be read or
// written until the implementing class is constructed.
IPassband::IPassband(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , highPassFilterEnabledProperty(this, &IPassband::highPassFilterEnabledChanged, false)
    , highPassFilterFrequencyProperty(this, &IPassband::highPassFilterFrequencyChanged,
                                      &IPassband::highPassFilterFrequencyPropertySetter,
                                      &IPassband::highPassFilterFrequencyPropertyGetter)
    , lowPassFilterEnabledProperty(this, &IPassband::lowPassFilterEnabledChanged, false)
    , lowPassFilterFrequencyProperty(this, &IPassband::lowPassFilterFrequencyChanged,
                                     &IPassband::lowPassFilterFrequencyPropertySetter,
                                     &IPassband::lowPassFilterFrequencyPropertyGetter)
{
}

} // namespace KestruneCore
