/*
 * Takes the model factories and the resolver once, at construction, and holds them as members, so
 * that a call to createSessionFor needs only a core session and a parent.
 */
#pragma once

#include "ui/session/ISessionFactory.h"

#include <QObject>

#include <memory>

namespace UserInterface {

// Forward declarations are enough here, since the members are only pointers and std::shared_ptr,
// neither of which needs the complete type.
class IChannelListFactory;
class IEffectModelFactory;
class IGlobalScopeFactory;
class IGraphicEqModelFactory;
class IMacroModelFactory;
class IMatrixInputModelFactory;
class ISnapshotFactory;
class ISnapshotModelFactory;
class IUiChannelResolver;

// Builds the interface session and its models, all children of the given parent, and relays
// the core session's change signals to the notify signals of the interface objects.
class SessionFactory : public QObject, public ISessionFactory
{
    Q_OBJECT

public:
    SessionFactory(IChannelListFactory* channelListFactory, ISnapshotModelFactory* snapshotModelFactory,
                   ISnapshotFactory* snapshotFactory, IGraphicEqModelFactory* graphicEqModelFactory,
                   IEffectModelFactory* effectModelFactory, IMatrixInputModelFactory* matrixInputModelFactory,
                   IMacroModelFactory* macroModelFactory, std::shared_ptr<IGlobalScopeFactory> globalScopeFactory,
                   std::shared_ptr<IUiChannelResolver> channelResolver, QObject* parent = nullptr);

    // The parent passed here is separate from the constructor's, which is the factory's own.
    Session* createSessionFor(KestruneCore::ISession* session, QObject* parent) override;

private:
    // The raw pointers are not deleted with this object, nor reset when their targets go, so those
    // must outlive their use here.
    IChannelListFactory* m_channelListFactory;
    ISnapshotModelFactory* m_snapshotModelFactory;
    ISnapshotFactory* m_snapshotFactory;
    IGraphicEqModelFactory* m_graphicEqModelFactory;
    IEffectModelFactory* m_effectModelFactory;
    IMatrixInputModelFactory* m_matrixInputModelFactory;
    IMacroModelFactory* m_macroModelFactory;
    // Shared ownership keeps these two alive at least as long as this object holds them.
    std::shared_ptr<IGlobalScopeFactory> m_globalScopeFactory;
    std::shared_ptr<IUiChannelResolver> m_channelResolver;
};

} // namespace UserInterface
