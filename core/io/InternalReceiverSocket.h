#pragma once

#include "core/io/AbstractReceiverSocket.h"
#include "core/io/InternalSocketIdentity.h"

namespace KestruneCore {

class IInternalSocketInfo;

// An internal destination of the console (a channel input, an insert return, a
// dynamics key input, an effect input, ...). Its name, hardware id, engine identity and
// recall rules come from the socket names of its owner, asked with the socket's role.
class InternalReceiverSocket : public AbstractReceiverSocket
{
    Q_OBJECT

public:
    InternalReceiverSocket(IConsoleState* consoleState,
                           std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                           std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                           Kestrune::Core::InternalSocketType type,
                           const Common::OscAddress& address,
                           IInternalSocketInfo* socketInfo,
                           const std::shared_ptr<IMeter>& meter,
                           Kestrune::Core::SocketMode mode,
                           Kestrune::Core::DataLoadScope loadScope);

    unsigned int socketHardwareId() const override;
    Kestrune::SocketType socketType() const override;
    QString name() const override;
    quint16 socketNumber() const override;
    EMS::ConsoleMessage::MessageType socketEngineType() const override;
    // Post-fader insert 1, recording insert 2, key input 3, every other role 0.
    quint8 socketEngineBand() const override;
    quint16 socketEngineNumber() const override;
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const override;
    bool dataLoadingIsEnabled(unsigned long long snapshotId, const std::function<bool()>& predicate) const override;

private:
    Kestrune::Core::InternalSocketIdentity m_identity;
};

} // namespace KestruneCore
