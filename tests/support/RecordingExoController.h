#pragma once

#include "core/io/IExoController.h"
#include "core/io/IExoStatusListener.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <set>
#include <vector>

// An expansion-card controller that records every call; a test says which sync sources it
// can set and makes it report card changes to its listeners.
class RecordingExoController : public Kestrune::IExoController
{
public:
    int opens = 0;
    int closes = 0;
    QList<Kestrune::SyncSourceOption> syncSources;
    QList<Kestrune::SyncSourceOption> queried;
    QList<QPair<quint8, QByteArray>> received;
    std::vector<std::weak_ptr<Kestrune::IExoStatusListener>> listeners;
    // The EXO sources that a capable card currently backs.
    std::set<Kestrune::SyncSourceOption> capableSources;

    void open() override { ++opens; }
    void close() override { ++closes; }
    bool syncSourceCanBeSet(Kestrune::SyncSourceOption option) override
    {
        queried << option;
        if (option != Kestrune::SyncSourceOption::SyncSourceExo1 && option != Kestrune::SyncSourceOption::SyncSourceExo2)
            return true;
        return capableSources.count(option) > 0;
    }
    void setSyncSource(Kestrune::SyncSourceOption option) override { syncSources << option; }
    void registerStatusListener(std::weak_ptr<Kestrune::IExoStatusListener> listener) override
    {
        listeners.push_back(std::move(listener));
    }
    void receiveExoData(quint8 slot, const quint8* data, int length) override
    {
        received << qMakePair(slot, QByteArray(reinterpret_cast<const char*>(data), length));
    }

    // The interface's requests as text: "requestCardStatus(1)", "disconnectCard(0)",
    // "updateIfNeeded(0)", "tiva(1, /tmp/a.bin)", "fpga(0, /tmp/b.bit)", "conform(1)",
    // "reset(0)".
    QStringList requests;

    void disconnectCard(Kestrune::ExoSlotNumber slot) override { request("disconnectCard", slot); }
    void requestCardStatus(Kestrune::ExoSlotNumber slot) override { request("requestCardStatus", slot); }
    void updateExoCardFirmwareIfNeeded(Kestrune::ExoSlotNumber slot) override { request("updateIfNeeded", slot); }
    void updateExoCardTivaFirmwareTo(Kestrune::ExoSlotNumber slot, const QString& file) override
    {
        requests << QStringLiteral("tiva(%1, %2)").arg(int(slot)).arg(file);
    }
    void updateExoCardFpgaFirmwareTo(Kestrune::ExoSlotNumber slot, const QString& file) override
    {
        requests << QStringLiteral("fpga(%1, %2)").arg(int(slot)).arg(file);
    }
    void conformSlotToHardware(Kestrune::ExoSlotNumber slot) override { request("conform", slot); }
    void resetSlotData(Kestrune::ExoSlotNumber slot) override { request("reset", slot); }

    // What the controller does when the card of a slot changes.
    void reportCardChange(quint8 port)
    {
        for (const auto& weak : listeners) {
            if (const auto listener = weak.lock())
                listener->exoPortCardTypeChanged(port);
        }
    }

private:
    void request(const char* name, Kestrune::ExoSlotNumber slot)
    {
        requests << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(int(slot));
    }
};
