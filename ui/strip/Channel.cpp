#include "ui/strip/Channel.h"

namespace UserInterface {

Channel::Channel(KestruneCore::IChannel* core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
}

KestruneCore::IChannel* Channel::target() const
{
    return m_core;
}

} // namespace UserInterface
