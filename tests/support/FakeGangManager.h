/*
 * Serves channel gangs from a map that owns them and hands out weak pointers, so a gang stays
 * reachable while the map or the caller of addChannelGang() holds it. Tests fill the map through
 * addChannelGang(); the interface's own create, remove, load and validate calls leave it
 * untouched. Graphic equaliser queries come back empty.
 */
#pragma once

#include "core/gangs/Gang.h"
#include "core/gangs/IGangManager.h"

#include <QMap>

#include <memory>

// A gang manager holding channel gangs by id, made without console state or remover.
class FakeGangManager : public KestruneCore::IGangManager
{
public:
    using ChannelGang = KestruneCore::Gang<KestruneCore::IGangableChannel>;

    // A new stand-in gang with that id.
    std::shared_ptr<ChannelGang> addChannelGang(quint64 id)
    {
        // The gang gets null for both pointer arguments and an empty string, so only its id tells
        // it apart.
        auto gang = std::make_shared<ChannelGang>(nullptr, id, QString(), nullptr);
        // Adding an id a second time replaces the map's gang; the earlier one then lives only as
        // long as someone else holds it.
        m_channelGangs.insert(id, gang);
        return gang;
    }

    QList<std::weak_ptr<KestruneCore::Gang<KestruneCore::IGraphicEqualiser>>> graphicEqualiserGangs() const override
    {
        return {};
    }
    QList<std::weak_ptr<ChannelGang>> channelGangs() const override
    {
        // QMap iterates in key order, so the gangs come out by ascending id whatever order they
        // were added in.
        QList<std::weak_ptr<ChannelGang>> gangs;
        for (const auto& gang : m_channelGangs)
            gangs << gang;
        return gangs;
    }
    std::weak_ptr<KestruneCore::Gang<KestruneCore::IGraphicEqualiser>> createGangForGraphicEqualiser(const QString&) override
    {
        return {};
    }
    std::weak_ptr<KestruneCore::Gang<KestruneCore::IGraphicEqualiser>> getGraphicEqualiserGangWithId(quint64) const override
    {
        return {};
    }
    std::weak_ptr<ChannelGang> createGangForChannel(const QString&) override { return {}; }
    std::weak_ptr<ChannelGang> getChannelGangWithId(quint64 id) const override
    {
        // Counted before the search, so lookups of unknown ids count as well.
        ++lookups;
        // An unknown id yields a null shared pointer from value(), which becomes an empty weak
        // pointer whose lock() returns null.
        return m_channelGangs.value(id);
    }
    void onLoadSession() override {}
    void validateGangs() override {}
    void removeGang(KestruneCore::Gang<KestruneCore::IGraphicEqualiser>*) override {}
    // Removal does nothing, so the gang can still be found by its id afterwards.
    void removeGang(ChannelGang*) override {}

    // Mutable because the lookup that raises it is const.
    mutable int lookups = 0;

private:
    QMap<quint64, std::shared_ptr<ChannelGang>> m_channelGangs;
};
