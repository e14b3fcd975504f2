#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace Kestrune {
class IExoController;
}

namespace UserInterface {
class Port;
}

namespace Kestrune::UI {

class ExoCard;
class ExoEmulation;
class RackModel;

// The scene's way into the two expansion slots: a list of their two ports, the card model
// of each, the emulated cards, racks and rack cards plugged into the slots, the requests
// to the card control, and the versions of the firmware images the program delivers.
// Lives in the GUI thread; the plugging itself is carried out in the emulation's thread.
class ExoController : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int rackType READ rackType WRITE setRackType NOTIFY rackTypeChanged)
    Q_PROPERTY(Kestrune::UI::RackModel* rackModel READ rackModel CONSTANT)
    Q_PROPERTY(bool rackUpdating READ rackUpdating NOTIFY rackUpdatingChanged)

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;
    static constexpr int SlotCount = 2;

    // `ports` are the interface ports of the expansion slots, `cards` their card models, both
    // in the order of the port model; neither is owned.
    ExoController(std::shared_ptr<ExoEmulation> emulation,
                  std::vector<UserInterface::Port*> ports,
                  std::vector<ExoCard*> cards,
                  std::shared_ptr<Kestrune::IExoController> coreController,
                  QObject* parent = nullptr);
    ~ExoController() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The port of the row, whatever the role.
    QVariant data(const QModelIndex& index, int role) const override;

    int rackType() const;
    // Only the stage racks are taken.
    void setRackType(int type);
    RackModel* rackModel() const;
    bool rackUpdating() const;

    // The card code of a port device type as far as firmware images go; 0 where the
    // general image applies.
    static int convertToCardType(int portDeviceType);

    Q_INVOKABLE bool emulationEnabled(int slot_number) const;
    Q_INVOKABLE void setEmulationEnabled(int slot_number, bool set_enabled);
    Q_INVOKABLE void disconnectExoCard(unsigned short exo_slot_number);
    // Plugs the emulated card of the port device type; a MADI card gets the rack of the
    // rack model and its chosen cards.
    Q_INVOKABLE void connectExoCard(unsigned short exo_slot_number, int card_type);
    Q_INVOKABLE int cardTivaVersionAvailableFor(int card_type) const;
    Q_INVOKABLE QString cardFPGAVersionAvailableFor(int card_type) const;

    // The requests about a port do nothing unless it is the port of an expansion slot.
    Q_INVOKABLE void requestCardStatus(UserInterface::Port* port);
    Q_INVOKABLE void disconnectCard(UserInterface::Port* port);
    Q_INVOKABLE void updateCardFirmwareIfNeeded(UserInterface::Port* port);
    // Only a local file is taken; any other address is refused with a warning.
    Q_INVOKABLE void updateCardTivaFirmwareTo(UserInterface::Port* port, const QUrl& firmware_file);
    Q_INVOKABLE void updateCardFpgaFirmwareTo(UserInterface::Port* port, const QUrl& firmware_file);
    Q_INVOKABLE Kestrune::UI::ExoCard* exoCardFor(UserInterface::Port* port) const;
    Q_INVOKABLE void conformPortToHardware(UserInterface::Port* port);
    Q_INVOKABLE void resetPort(UserInterface::Port* port);

signals:
    void rackTypeChanged();
    void emulationEnabledChanged();
    void rackUpdatingChanged();

private:
    std::shared_ptr<ExoEmulation> m_emulation;
    std::vector<UserInterface::Port*> m_ports;
    std::vector<ExoCard*> m_cards;
    std::shared_ptr<Kestrune::IExoController> m_coreController;
    RackModel* m_rackModel;
};

} // namespace Kestrune::UI
