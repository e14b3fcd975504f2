/*
 * Connects each setting of a dynamics processor to a property object, so that users can handle the
 * settings alike. Unlike the automixer's properties, which are given a starting value, these are
 * given a setter and a getter, so reading and writing go through the processor's own methods.
 */
#include "core/processing/IDynamicsProcessor.h"

namespace KestruneCore {

// Every property receives this object, its change signal, its setter and its getter, in that
// order. While this constructor runs the implementing class is not yet built, so a virtual call
// from here would not reach its overrides.
IDynamicsProcessor::IDynamicsProcessor(QObject* parent)
    : QObject(parent)
    , enabledProperty(this, &IDynamicsProcessor::enabledChanged, &IDynamicsProcessor::enabledPropertySetter,
                      &IDynamicsProcessor::enabledPropertyGetter)
    , gainProperty(this, &IDynamicsProcessor::gainChanged, &IDynamicsProcessor::gainPropertySetter,
                   &IDynamicsProcessor::gainPropertyGetter)
    , rangeProperty(this, &IDynamicsProcessor::rangeChanged, &IDynamicsProcessor::rangePropertySetter,
                    &IDynamicsProcessor::rangePropertyGetter)
    , thresholdProperty(this, &IDynamicsProcessor::thresholdChanged, &IDynamicsProcessor::thresholdPropertySetter,
                        &IDynamicsProcessor::thresholdPropertyGetter)
    , kneeProperty(this, &IDynamicsProcessor::kneeChanged, &IDynamicsProcessor::kneePropertySetter,
                   &IDynamicsProcessor::kneePropertyGetter)
    , ratioProperty(this, &IDynamicsProcessor::ratioChanged, &IDynamicsProcessor::ratioPropertySetter,
                    &IDynamicsProcessor::ratioPropertyGetter)
    , attackProperty(this, &IDynamicsProcessor::attackChanged, &IDynamicsProcessor::attackPropertySetter,
                     &IDynamicsProcessor::attackPropertyGetter)
    , releaseProperty(this, &IDynamicsProcessor::releaseChanged, &IDynamicsProcessor::releasePropertySetter,
                      &IDynamicsProcessor::releasePropertyGetter)
    , holdProperty(this, &IDynamicsProcessor::holdChanged, &IDynamicsProcessor::holdPropertySetter,
                   &IDynamicsProcessor::holdPropertyGetter)
{
}

} // namespace KestruneCore
