/*
 * Presents a matrix send through the bus member interface. Switch and level are read from the send
 * itself, so there is no second copy to keep in step, while the name comes from a function
 * supplied after construction.
 */
#include "core/console/MatrixBusMember.h"

#include "core/console/IMatrixBusSend.h"

namespace KestruneCore {

MatrixBusMember::MatrixBusMember(IMatrixBusSend* send, QObject* parent)
    : IBusMember(parent)
    , m_send(send)
{
}

void MatrixBusMember::reset()
{
    m_send->setEnabled(false);
}

bool MatrixBusMember::enabled() const
{
    return m_send->enabled();
}

void MatrixBusMember::setEnabled(bool enabled)
{
    m_send->setEnabled(enabled);
}

float MatrixBusMember::gain() const
{
    return m_send->gain();
}

void MatrixBusMember::setGain(float)
{
}

bool MatrixBusMember::isSendingToGroupBus() const
{
    return false;
}

ChannelBusSendPosition MatrixBusMember::memberPosition() const
{
    return ChannelBusSendPosition::PreFade;
}

void MatrixBusMember::setMemberPosition(ChannelBusSendPosition)
{
}

QString MatrixBusMember::memberName() const
{
    return m_nameSource.name();
}

IBusMember* MatrixBusMember::setAuxBusMemberNameSource(const std::function<QString()>& nameSource)
{
    // The new function is stored before the signal goes out, so memberName() already uses it. A
    // refused function causes no signal.
    if (m_nameSource.set(nameSource, "MatrixBusMember"))
        emit memberNameChanged(memberName());
    return this;
}

} // namespace KestruneCore
