#pragma once

#include "engine/mirror/EmsModule.h"
#include "engine/protocol/IMeterList.h"

#include <QPointer>

namespace EMS {

class IMeterList;

// A module with engine meters: it subscribes them with the meter list under key console
// messages that carry the strip's console channel number.
class MeteredModule : public EmsModule
{
    Q_OBJECT

public:
    MeteredModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                  bool stereo, quint16 engineChannel, quint16 consoleChannel, QObject* parent);

    // The band is that of the metered point where a module meters several bands.
    virtual void addMeter(int band, ConsoleMessage::Parameter parameter) = 0;
    virtual void removeMeter(int band, ConsoleMessage::Parameter parameter) = 0;

    IMeterList* meterList() const { return m_meterList; }
    quint16 consoleChannelNumber() const { return m_consoleChannelNumber; }

protected:
    // The meter list calls, skipped when the module has no meter list.
    void subscribeMeter(ConsoleMessage key, EngineMessage::EngineHeader header);
    void unsubscribeMeter(ConsoleMessage key);

private:
    // A module may outlive the meter list when its owner lets it go through deleteLater;
    // it then has nothing left to unsubscribe from.
    QPointer<IMeterList> m_meterList;
    quint16 m_consoleChannelNumber;
};

} // namespace EMS
