/*
 * Derives engine ids, message types and recall rules for an owner whose values are set once in the
 * constructor. The role chooses the hardware id base and the message type, and the engine id is
 * added as an offset. Name and numbers are the same for all roles, and the scope manager is
 * consulted for matrix inputs alone.
 */
#include "core/io/InternalSocketInfo.h"

#include "core/session/IScopeManager.h"

#include <utility>

using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;

namespace KestruneCore {

InternalSocketInfo::InternalSocketInfo(quint16 engineId,
                                       QString name,
                                       quint16 socketNumber,
                                       const std::shared_ptr<IScopeManager>& scopeManager,
                                       QObject* parent)
    : IInternalSocketInfo(parent)
    , m_engineId(engineId)
    , m_name(std::move(name))
    , m_socketNumber(socketNumber)
    , m_scopeManager(scopeManager)
{
}

quint16 InternalSocketInfo::socketHardwareId(InternalSocketType type, SocketMode mode) const
{
    // Summed as int and narrowed once at the end. Roles without a case keep 0, so they share one
    // id. The ranges stay apart only while engine ids are below 190 for GraphicEq, 5 for Solo and
    // 100 for SpectrumAnalyzer and MatrixInput.
    int id = 0;
    switch (type) {
    case InternalSocketType::GraphicEq:
        id = GraphicEqHardwareIdBase + m_engineId;
        break;
    case InternalSocketType::SpectrumAnalyzer:
        id = SpectrumAnalyzerHardwareIdBase + m_engineId;
        break;
    case InternalSocketType::Solo:
        // Doubling leaves room for two legs: engine id 2 gives 30194, and 30195 for Right. Modes
        // other than Right take the even offset. Engine id 4 ends at 30199, just below the
        // analyser base.
        id = SoloHardwareIdBase + 2 * m_engineId + (mode == SocketMode::Right ? 1 : 0);
        break;
    case InternalSocketType::MatrixInput:
        id = MatrixInputHardwareIdBase + m_engineId;
        break;
    case InternalSocketType::SignalGenerator:
        id = SignalGeneratorHardwareIdBase + m_engineId;
        break;
    default:
        break;
    }
    return static_cast<quint16>(id);
}

quint16 InternalSocketInfo::socketEngineId() const
{
    return m_engineId;
}

QString InternalSocketInfo::name(InternalSocketType) const
{
    return m_name;
}

quint16 InternalSocketInfo::socketNumber() const
{
    return m_socketNumber;
}

EMS::ConsoleMessage::MessageType InternalSocketInfo::socketEngineType(InternalSocketType type) const
{
    switch (type) {
    case InternalSocketType::GraphicEq:
        return EMS::ConsoleMessage::GraphicEqMessage;
    case InternalSocketType::SpectrumAnalyzer:
        return EMS::ConsoleMessage::AnalyserMessage;
    case InternalSocketType::MatrixInput:
        return EMS::ConsoleMessage::MatrixInputMessage;
    // Solo and SignalGenerator land here too, although they have hardware ids of their own.
    default:
        return EMS::ConsoleMessage::SystemMessage;
    }
}

bool InternalSocketInfo::routingIsAllowedOnSnapshotLoad(InternalSocketType, quint64) const
{
    return true;
}

bool InternalSocketInfo::dataloadingIsEnabledFor(InternalSocketType type, quint64 snapshotId,
                                                 const std::function<bool()>& fallback) const
{
    // The scope is looked up by socket number, not engine id, and its answer is final: the
    // fallback is not run. A matrix input without a scope manager uses the fallback like the other
    // roles.
    if (type == InternalSocketType::MatrixInput && m_scopeManager)
        return m_scopeManager->dataLoadingIsEnabledForMatrixInput(m_socketNumber, snapshotId);
    return fallback();
}

} // namespace KestruneCore
