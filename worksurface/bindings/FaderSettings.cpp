/*
 * Stores the rest mode, signals real changes, and checks at compile time that its two values carry
 * the same numbers as IFader's.
 */
#include "worksurface/bindings/FaderSettings.h"

#include "worksurface/components/IFader.h"

namespace Kestrune::Worksurface {

static_assert(int(RestMode::Type::ForceMinimum) == int(IFader::RestMode::ForceMinimum));
static_assert(int(RestMode::Type::KeepCurrent) == int(IFader::RestMode::KeepCurrent));

void FaderSettings::setRestMode(RestMode::Type mode)
{
    if (mode == m_restMode)
        return;
    m_restMode = mode;
    emit restModeChanged();
}

} // namespace Kestrune::Worksurface
