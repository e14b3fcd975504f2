#pragma once

#include "core/io/IInternalSocketInfo.h"

#include <memory>

namespace KestruneCore {

class IScopeManager;

// Socket names with fixed values, for owners that never change: graphic equalisers, the
// spectrum analyser, matrix inputs and oscillators. The hardware id of each role lies in
// a range of its own, offset by the engine id.
class InternalSocketInfo : public IInternalSocketInfo
{
    Q_OBJECT

public:
    static constexpr int GraphicEqHardwareIdBase = 30000;
    static constexpr int SoloHardwareIdBase = 30190;
    static constexpr int SpectrumAnalyzerHardwareIdBase = 30200;
    static constexpr int MatrixInputHardwareIdBase = 30300;
    static constexpr int SignalGeneratorHardwareIdBase = 30400;

    InternalSocketInfo(quint16 engineId,
                       QString name,
                       quint16 socketNumber,
                       const std::shared_ptr<IScopeManager>& scopeManager,
                       QObject* parent = nullptr);

    // Only the solo role tells its legs apart (two ids per engine id).
    quint16 socketHardwareId(Kestrune::Core::InternalSocketType type, Kestrune::Core::SocketMode mode) const override;
    quint16 socketEngineId() const override;
    // The stored name, whatever the role.
    QString name(Kestrune::Core::InternalSocketType type) const override;
    quint16 socketNumber() const override;
    EMS::ConsoleMessage::MessageType socketEngineType(Kestrune::Core::InternalSocketType type) const override;
    bool routingIsAllowedOnSnapshotLoad(Kestrune::Core::InternalSocketType type, quint64 snapshotId) const override;
    // Matrix inputs follow their recall scope (socket number = matrix input number).
    bool dataloadingIsEnabledFor(Kestrune::Core::InternalSocketType type, quint64 snapshotId,
                                 const std::function<bool()>& fallback) const override;

private:
    quint16 m_engineId;
    QString m_name;
    quint16 m_socketNumber;
    std::shared_ptr<IScopeManager> m_scopeManager;
};

} // namespace KestruneCore
