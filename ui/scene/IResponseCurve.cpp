/*
 * Keeps the law number for curves whose conversions subclasses supply.
 */
#include "ui/scene/IResponseCurve.h"

namespace Common {

IResponseCurve::IResponseCurve(QObject* parent)
    : QObject(parent)
{
}

IResponseCurve::~IResponseCurve() = default;

void IResponseCurve::setType(int type)
{
    m_type = type;
    // Emitted even when the type stays the same.
    emit typeChanged();
}

int IResponseCurve::type() const
{
    return m_type;
}

} // namespace Common
