#pragma once

#include "plugins/api/IConsoleUiInterface.h"

#include <QHostAddress>
#include <QStringList>

#include <map>

// The console as a UI plug-in sees it, with core plug-ins that are enabled until switched
// off; every change is logged as "enable <id> <flag>" and every block of data as
// "send <id> <data>".
class RecordingConsoleUiInterface : public Kestrune::UI::IConsoleUiInterface
{
public:
    bool extendedChannelModeEnabled() const override { return true; }
    QString consoleName() const override { return QStringLiteral("Recording console"); }
    QHostAddress consoleIpAddress() const override { return QHostAddress(QHostAddress::LocalHost); }
    bool corePluginIsEnabled(quint16 id) const override
    {
        const auto found = enabled.find(id);
        return found == enabled.end() || found->second;
    }
    void enableCorePlugin(quint16 id, bool enable) override
    {
        enabled[id] = enable;
        calls << QStringLiteral("enable %1 %2").arg(id).arg(enable);
    }
    Kestrune::UI::ILayoutController* layout() const override { return nullptr; }
    void sendDataToCorePlugin(quint16 id, const QByteArray& data) override
    {
        calls << QStringLiteral("send %1 %2").arg(id).arg(QString::fromUtf8(data));
    }

    std::map<quint16, bool> enabled;
    QStringList calls;
};
