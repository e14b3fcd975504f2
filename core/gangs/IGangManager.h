#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace KestruneCore {

template <typename T>
class Gang;
class IGangableChannel;
class IGraphicEqualiser;

// The channel gangs and graphic-equaliser gangs of the open session. Gangs are handed out as
// weak pointers: the manager holds the only lasting strong references.
class IGangManager
{
public:
    virtual ~IGangManager() = default;

    virtual QList<std::weak_ptr<Gang<IGraphicEqualiser>>> graphicEqualiserGangs() const = 0;
    virtual QList<std::weak_ptr<Gang<IGangableChannel>>> channelGangs() const = 0;
    // Empty when no record could be made.
    virtual std::weak_ptr<Gang<IGraphicEqualiser>> createGangForGraphicEqualiser(const QString& color) = 0;
    // Empty when no graphic-equaliser gang has that id.
    virtual std::weak_ptr<Gang<IGraphicEqualiser>> getGraphicEqualiserGangWithId(quint64 id) const = 0;
    virtual std::weak_ptr<Gang<IGangableChannel>> createGangForChannel(const QString& color) = 0;
    virtual std::weak_ptr<Gang<IGangableChannel>> getChannelGangWithId(quint64 id) const = 0;
    // Drops every gang and rebuilds them, without members, from the stored records.
    virtual void onLoadSession() = 0;
    // Deletes every gang left with fewer than two members, with its record.
    virtual void validateGangs() = 0;
    // Drops the gang and deletes its record.
    virtual void removeGang(Gang<IGraphicEqualiser>* gang) = 0;
    virtual void removeGang(Gang<IGangableChannel>* gang) = 0;
};

} // namespace KestruneCore
