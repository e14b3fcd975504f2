#pragma once

#include "core/gangs/Gang.h"
#include "ui/strip/GangMembership.h"
#include "ui/strip/IGang.h"

#include <QColor>
#include <QObject>

#include <memory>

namespace KestruneCore {
class IGangableChannel;
class IGraphicEqualiser;
} // namespace KestruneCore

namespace UserInterface {

class Channel;
class GraphicEqItem;

// The interface gang over one core gang of members of kind Core, shown in the scene as items
// of kind Item. It holds the core gang weakly: once the gang has gone it reads as id 0 and
// transparent, and contains nothing. Several handles may name one gang; they compare equal.
template <typename Core, typename Item>
class Gang final : public IGang
{
public:
    using CoreGang = KestruneCore::Gang<Core>;

    explicit Gang(std::weak_ptr<CoreGang> gang, QObject* parent = nullptr)
        : IGang(parent)
        , m_gang(std::move(gang))
    {
    }

    std::weak_ptr<CoreGang> coreGang() const { return m_gang; }

    qulonglong id() const override { return GangMembership::gangIdOf(m_gang); }
    QColor gangColor() const override { return GangMembership::gangColorOf(m_gang); }

    bool add(QObject* item) override;
    bool remove(QObject* item) override;

    // An item in no gang is never a member, not even of a gang that has gone.
    bool contains(QObject* item) const override;

    bool operator==(const IGang& other) const override { return id() == other.id(); }

private:
    std::weak_ptr<CoreGang> m_gang;
};

using ChannelGang = Gang<KestruneCore::IGangableChannel, Channel>;
using GraphicEqGang = Gang<KestruneCore::IGraphicEqualiser, GraphicEqItem>;

template <>
bool ChannelGang::add(QObject* item);
template <>
bool ChannelGang::remove(QObject* item);
template <>
bool GraphicEqGang::add(QObject* item);
template <>
bool GraphicEqGang::remove(QObject* item);
template <>
bool ChannelGang::contains(QObject* item) const;
template <>
bool GraphicEqGang::contains(QObject* item) const;

} // namespace UserInterface
