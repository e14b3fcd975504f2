#pragma once

#include "plugins/api/InterfaceBusMode.h"
#include "plugins/api/InterfaceChannelType.h"
#include "plugins/api/InterfaceConsoleType.h"
#include "plugins/api/InterfaceStereoMode.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace Kestrune {

// The console and the layout of the open session, saving the session, and a private store
// for each plug-in's data inside the session file.
class IConsolePropertyController
{
public:
    virtual ~IConsolePropertyController() = default;

    virtual InterfaceConsoleType consoleType() const = 0;
    virtual QString consoleName() const = 0;
    virtual QString sessionName() const = 0;
    // The last component of the session file's address.
    virtual QString sessionFileName() const = 0;
    // Bus counts the master as the last bus; Group does not count it.
    virtual quint16 channelCount(InterfaceChannelType channelType) const = 0;
    virtual quint16 graphicEqualiserCount() const = 0;
    virtual quint16 matrixInputCount() const = 0;
    virtual std::vector<InterfaceStereoMode> channelStereoModes(InterfaceChannelType channelType) const = 0;
    // One entry per bus, then a final Group entry for the master.
    virtual std::vector<InterfaceBusMode> busChannelModes() const = 0;
    virtual void saveSession() = 0;
    // Answered from the session file at once; empty when nothing is stored.
    virtual std::string loadData(quint16 pluginId) = 0;
    // Stored later, in the GUI thread.
    virtual void saveData(quint16 pluginId, QByteArray data) = 0;
};

} // namespace Kestrune

Q_DECLARE_INTERFACE(Kestrune::IConsolePropertyController, "IConsolePropertyController")
