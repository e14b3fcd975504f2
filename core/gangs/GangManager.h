#pragma once

#include "core/gangs/IGangManager.h"
#include "core/gangs/IGangRemover.h"

#include <QList>

#include <memory>
#include <mutex>

namespace KestruneCore {

class IConsoleState;
class IGangData;
class IGangRepository;

// The gangs of the open session, kept as records of the session file. Membership is not
// stored here: each member's own record carries its gang id, and the data loaders rejoin
// members to the gangs rebuilt by onLoadSession.
//
// The two lists are changed from the interface thread and, through the last member leaving
// a gang, from the recall worker: they are guarded by one mutex, which is never held while a
// gang is destroyed or a member leaves (both call back into the manager or emit signals).
class GangManager : public IGangManager,
                    public IGangRemover<IGraphicEqualiser>,
                    public IGangRemover<IGangableChannel>
{
public:
    GangManager(std::shared_ptr<IGangRepository> repository, IConsoleState* consoleState);
    ~GangManager() override;

    QList<std::weak_ptr<Gang<IGraphicEqualiser>>> graphicEqualiserGangs() const override;
    QList<std::weak_ptr<Gang<IGangableChannel>>> channelGangs() const override;
    std::weak_ptr<Gang<IGraphicEqualiser>> createGangForGraphicEqualiser(const QString& color) override;
    std::weak_ptr<Gang<IGraphicEqualiser>> getGraphicEqualiserGangWithId(quint64 id) const override;
    std::weak_ptr<Gang<IGangableChannel>> createGangForChannel(const QString& color) override;
    std::weak_ptr<Gang<IGangableChannel>> getChannelGangWithId(quint64 id) const override;
    void onLoadSession() override;
    void validateGangs() override;
    void removeGang(Gang<IGraphicEqualiser>* gang) override;
    void removeGang(Gang<IGangableChannel>* gang) override;

    std::weak_ptr<Gang<IGraphicEqualiser>> createAndStoreGraphicEqualiserGangFromData(std::weak_ptr<IGangData> data);
    std::weak_ptr<Gang<IGangableChannel>> createAndStoreChannelGangFromData(std::weak_ptr<IGangData> data);

private:
    template <typename T>
    QList<std::shared_ptr<Gang<T>>>& listOf();
    template <typename T>
    const QList<std::shared_ptr<Gang<T>>>& listOf() const;
    template <typename T>
    QList<std::weak_ptr<Gang<T>>> weakList() const;
    template <typename T>
    std::weak_ptr<Gang<T>> findGang(quint64 id) const;
    template <typename T>
    std::weak_ptr<Gang<T>> createAndStore(std::weak_ptr<IGangData> data);
    template <typename T>
    std::vector<std::shared_ptr<Gang<T>>> takeUndermanned();
    template <typename T>
    void remove(Gang<T>* gang);

    std::shared_ptr<IGangRepository> m_repository;
    IConsoleState* const m_consoleState;
    mutable std::mutex m_listsMutex;
    QList<std::shared_ptr<Gang<IGraphicEqualiser>>> m_graphicEqualiserGangs;
    QList<std::shared_ptr<Gang<IGangableChannel>>> m_channelGangs;
};

} // namespace KestruneCore
