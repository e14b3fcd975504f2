#pragma once

#include "core/gangs/IGangRemover.h"

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <vector>

namespace KestruneCore {

class IConsoleState;
class IGangableChannel;
class IGraphicEqualiser;

// One live gang of members of kind T (gangable channels or graphic equalisers). The gang
// manager holds the only lasting strong reference; controllers hold weak ones. Whoever calls
// removeMember must hold a strong reference: the last leave may drop the manager's.
template <typename T>
class Gang
{
public:
    // A channel gang never holds more members than a console can show in one gang.
    static constexpr std::size_t MaximumChannelMembers = 10;

    Gang(IConsoleState* consoleState, quint64 id, const QString& color, IGangRemover<T>* remover);
    ~Gang();

    Gang(const Gang&) = delete;
    Gang& operator=(const Gang&) = delete;

    // False for a null member, a member already in the gang, and an eleventh channel.
    bool addMember(T* member);
    // Always true. The member's gang id goes to 0; a gang left empty asks its remover to go.
    bool removeMember(T* member);
    // The member's fader is touched, or no longer touched.
    void pushActive(T* member);
    void removeActive(T* member);
    // The members in join order, read under membersMutex.
    std::vector<T*> membersSnapshot();
    // True while nothing may be passed on: a snapshot or session is loading, or a link of
    // this gang is already writing the followers.
    bool isHeldBack() const;

    IConsoleState* const consoleState;
    const quint64 id;
    const QString color;
    IGangRemover<T>* const remover;
    // Set while a signal link writes the followers, so their own signals go no further.
    bool updating = false;
    std::vector<T*> members;
    // Touched members in touch order; the first one holds the gang.
    std::vector<T*> activeMembers;
    // Set by the manager when it drops the gang; the members are then told when it goes.
    bool disbanded = false;
    std::mutex activeMutex;
    std::mutex membersMutex;

private:
    void refreshLocks(const std::vector<T*>& members);
    bool hasActiveHolder();
};

extern template class Gang<IGangableChannel>;
extern template class Gang<IGraphicEqualiser>;

} // namespace KestruneCore
