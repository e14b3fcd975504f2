/*
 * Translates between the scene's pan controls and the core panner. Balance is scaled on the way in
 * and out, while the blend and the send gain pass unchanged.
 */
#include "ui/strip/Pan.h"

#include "core/processing/IPanner.h"

namespace UserInterface {

using Kestrune::Common::ValueChangeReason;

namespace {
constexpr float Centre = 0.0f;
constexpr float FullLeft = -1.0f;
constexpr float FullRight = 1.0f;
constexpr float DefaultLcrBlend = 0.0f;
} // namespace

Pan::Pan(Kestrune::Core::IPanner* panner, QObject* parent)
    : QObject(parent)
    , m_panner(panner)
{
}

float Pan::balance() const
{
    return m_panner->balance() * BalanceScale;
}

void Pan::setBalance(float balance)
{
    // The inverse of the getter: a scene value of 50 is stored as 0.5. The range is not checked
    // here.
    m_panner->balanceProperty.setValue(balance / BalanceScale, false, ValueChangeReason::Direct);
}

float Pan::lcrBlend() const
{
    return m_panner->lcrBlend();
}

void Pan::setLcrBlend(float blend)
{
    m_panner->lcrBlendProperty.setValue(blend, false, ValueChangeReason::Direct);
}

float Pan::lrmSendGain() const
{
    return m_panner->lrmSendGain();
}

void Pan::setLrmSendGain(float gain)
{
    m_panner->lrmSendGainProperty.setValue(gain, false, ValueChangeReason::Direct);
}

bool Pan::safeEnabled() const
{
    return m_panner->safeEnabled();
}

void Pan::enableSafe(bool enabled)
{
    m_panner->enableSafe(enabled);
}

void Pan::setLcrBlendToDefault()
{
    m_panner->lcrBlendProperty.setValue(DefaultLcrBlend, false, ValueChangeReason::Defaults);
}

void Pan::toggleBalance()
{
    // The shown value is in scene units, but next is in core units and so is written without
    // scaling. A shown 0 goes to 1, 100 goes to -1, and -100 or 40 goes to 0. The threshold test
    // must precede the test for above 0, or full right would return to the centre.
    const float shown = balance();
    float next = FullRight;
    if (shown < 0.0f)
        next = Centre;
    else if (shown > FullRightThreshold)
        next = FullLeft;
    else if (shown > 0.0f)
        next = Centre;
    m_panner->balanceProperty.setValue(next, false, ValueChangeReason::Direct);
}

} // namespace UserInterface
