/*
 * Supplies the member operations of the two gang kinds as template specialisations. Each casts the
 * scene item to the kind's own type and lets that item join or leave, so an item of the other
 * kind, or null, gives false.
 */
#include "ui/strip/Gang.h"

#include "ui/strip/Channel.h"
#include "ui/strip/GraphicEqItem.h"

namespace UserInterface {

namespace {

template <typename Item>
bool isMember(QObject* item, quint64 gangId)
{
    const Item* member = qobject_cast<Item*>(item);
    // Id 0 means no gang and is also what a gone gang reads as; without the check, an ungrouped
    // item would match a gone gang.
    return member && gangId != 0 && member->gangId() == gangId;
}

} // namespace

template <>
bool ChannelGang::contains(QObject* item) const
{
    return isMember<Channel>(item, id());
}

template <>
bool GraphicEqGang::contains(QObject* item) const
{
    return isMember<GraphicEqItem>(item, id());
}

template <>
bool ChannelGang::add(QObject* item)
{
    auto* channel = qobject_cast<Channel*>(item);
    return channel && channel->assignToGang(this);
}

// A member leaves but the answer stays false, as the core's leave answers.
template <>
bool ChannelGang::remove(QObject* item)
{
    auto* channel = qobject_cast<Channel*>(item);
    // Only a gang's own member may leave through it: a channel in gang 7 stays there when gang 5
    // is asked to remove it.
    if (!channel || channel->gangId() != id())
        return false;
    return channel->removeFromGang();
}

template <>
bool GraphicEqGang::add(QObject* item)
{
    auto* equaliser = qobject_cast<GraphicEqItem*>(item);
    return equaliser && equaliser->assignToGang(this);
}

template <>
bool GraphicEqGang::remove(QObject* item)
{
    auto* equaliser = qobject_cast<GraphicEqItem*>(item);
    if (!equaliser || equaliser->gangId() != id())
        return false;
    return equaliser->removeFromGang();
}

} // namespace UserInterface
