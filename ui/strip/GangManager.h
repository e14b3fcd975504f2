#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

namespace KestruneCore {
class IGangManager;
}

namespace UserInterface {

class GangColorProvider;
class IGang;

// The scene's gang editors make new channel and graphic-EQ gangs here, each in a colour not
// yet used by a gang of its kind, and have the gangs checked after an edit.
class GangManager : public QObject
{
    Q_OBJECT

public:
    // The colour provider is made a child of the same parent.
    GangManager(std::shared_ptr<KestruneCore::IGangManager> manager, QObject* parent = nullptr);

    // A new parentless gang without members, owned by the caller; it reads as gone when the
    // core could not store the gang.
    Q_INVOKABLE UserInterface::IGang* createGEQGang();
    Q_INVOKABLE UserInterface::IGang* createChannelGang();
    // Drops the gangs left with fewer than two members.
    Q_INVOKABLE void validateGangs();

    // The colours of the live gangs of each kind, each colour once, in gang order.
    QStringList existingGEQGangColors() const;
    QStringList existingChannelGangColors() const;

    GangColorProvider* colorProvider() const;

private:
    std::shared_ptr<KestruneCore::IGangManager> m_manager;
    GangColorProvider* m_colorProvider;
};

} // namespace UserInterface
