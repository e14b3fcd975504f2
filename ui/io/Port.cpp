/*
 * Presents one core port to the scene and searches its devices for related sockets. Values are not
 * cached: each getter goes through the scanner to the core port and falls back to a fixed default
 * when there is no port or it is not an expansion port. Changes travel the other way, from the
 * core's signal object through signal-to-signal connections made in the constructor. The find
 * methods walk devices, then cards, then sockets in the device model supplied at construction, so
 * their results follow that model's current rows.
 */
#include "ui/io/Port.h"

#include "core/io/ExoCard.h"
#include "core/io/ExoPortSignals.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoPortScanner.h"
#include "core/io/IPort.h"
#include "core/io/IPortScanner.h"
#include "core/io/ISenderSocket.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"

namespace UserInterface {

namespace {

// Walks the shown cards in row order from the first card whose one model holds the socket,
// for a partner of the same number and mode in the other model.
template <typename Partner, typename Holds, typename Candidates>
Partner* findPartner(const IODeviceModel* devices, Holds holds, Candidates candidatesOf, quint16 number,
                     SocketModeClass::SocketMode mode)
{
    // Once set, this stays true across cards and devices. If the holder is the second card, the
    // first is never searched, but the second and everything after it are, until a partner turns
    // up.
    bool found = false;
    for (int d = 0; d < devices->rowCount(); ++d) {
        const CardModel* cards = devices->deviceAt(d)->cards();
        for (int c = 0; c < cards->rowCount(); ++c) {
            const Card* card = cards->itemAt(c);
            // The short circuit stops asking for the holder once it has been found. The holding
            // card itself is not skipped and is searched first.
            found = found || holds(card);
            if (!found)
                continue;
            // The candidates come from the opposite model to the one tested by holds: senders for
            // a receiver, receivers for a sender.
            const auto* model = candidatesOf(card);
            for (int row = 0; row < model->rowCount(); ++row) {
                auto* partner = qobject_cast<Partner*>(model->itemAt(row));
                // Both values must agree: for a mono socket number 5, a stereo number 5 is passed
                // over and the walk goes on. The first match in row order wins.
                if (partner && partner->number() == number && partner->mode() == mode)
                    return partner;
            }
        }
    }
    // Reached when no card holds the socket, or when no partner exists from the holding card
    // onwards.
    return nullptr;
}

} // namespace

Port::Port(const std::shared_ptr<Kestrune::Core::IPortScanner>& scanner, IODeviceModel* devices, QObject* parent)
    : QObject(parent)
    , m_scanner(scanner)
    , m_devices(devices)
{
    // Only an expansion port has a signal object to forward. Other ports, and a null scanner,
    // leave here with no connections, so none of the change signals below is raised for them.
    Kestrune::Core::IExoPort* exo = exoPort();
    if (!exo)
        return;
    Kestrune::Core::ExoPortSignals* signalSource = exo->portSignals();
    using Signals = Kestrune::Core::ExoPortSignals;
    connect(signalSource, &Signals::portDeviceTypeChanged, this, &Port::portDeviceTypeChanged);
    // The change of device count is passed on under a different name; PortModel and PortUpdater
    // both listen for portContentsChanged.
    connect(signalSource, &Signals::deviceCountChanged, this, &Port::portContentsChanged);
    connect(signalSource, &Signals::exoV2424CardOperationModeChanged, this, &Port::exoV2424CardOperationModeChanged);
    // The connection state belongs to the card rather than the port, so it is heard from the
    // card's own signal, and a port without a card has none to hear.
    if (Kestrune::Core::ExoCard* card = exo->card())
        connect(card, &Kestrune::Core::ExoCard::connectedCardChanged, this, &Port::isConnectedChanged);
    connect(signalSource, &Signals::hasSocketControlModeChanged, this, &Port::hasSocketControlModeChanged);
    connect(signalSource, &Signals::socketControlModeChanged, this, &Port::socketControlModeChanged);
    connect(signalSource, &Signals::conformsToCurrentHardwareChanged, this, &Port::conformsToCurrentHardwareChanged);
    connect(signalSource, &Signals::connectedDeviceSupportedChanged, this, &Port::connectedDeviceSupportedChanged);
    connect(signalSource, &Signals::madiTransmitModeChanged, this, &Port::madiTransmitModeChanged);
}

Port::~Port() = default;

Kestrune::Core::IPort* Port::corePort() const
{
    // The base of the getters' null handling: a null scanner gives a null port, which each caller
    // turns into its default.
    return m_scanner ? m_scanner->portToScan() : nullptr;
}

Kestrune::Core::IExoPort* Port::exoPort() const
{
    // A dynamic cast of null is null, so one check by the caller covers both a missing port and a
    // port of another kind.
    return dynamic_cast<Kestrune::Core::IExoPort*>(corePort());
}

Kestrune::Core::IExoPortScanner* Port::exoScanner() const
{
    // The scanner is cast separately from the port because the two hardware checks are answered by
    // the scanner, not by the port.
    return dynamic_cast<Kestrune::Core::IExoPortScanner*>(m_scanner.get());
}

QString Port::name() const
{
    const Kestrune::Core::IPort* port = corePort();
    return port ? port->name() : QString();
}

quint16 Port::portNumber() const
{
    const Kestrune::Core::IPort* port = corePort();
    return port ? port->portNumber() : 0;
}

bool Port::isConnected() const
{
    const Kestrune::Core::IExoPort* exo = exoPort();
    // Without an expansion card there is no link that could be down, so internal and local ports
    // count as connected.
    if (!exo || !exo->card())
        return true;
    return exo->card()->connected();
}

bool Port::conformsToHardware() const
{
    const Kestrune::Core::IExoPortScanner* scanner = exoScanner();
    // A scanner that is not an expansion scanner has nothing to compare, so the port counts as
    // conforming.
    return !scanner || scanner->conformsToCurrentHardware();
}

bool Port::connectedDeviceSupported() const
{
    const Kestrune::Core::IExoPortScanner* scanner = exoScanner();
    return !scanner || scanner->connectedHardwareSupported();
}

bool Port::currentDeviceNotSupported() const
{
    return !connectedDeviceSupported();
}

IODeviceModel* Port::devices() const
{
    return m_devices;
}

Port::MadiTransmitMode Port::madiTransmitMode() const
{
    const Kestrune::Core::IExoPort* exo = exoPort();
    // The cast relies on both enumerations using the same numbers: a core value of 2 becomes
    // Madi48K. A value added on one side has to be added on the other.
    return exo ? static_cast<MadiTransmitMode>(exo->madiTransmitMode()) : Auto;
}

void Port::setMadiTransmitMode(MadiTransmitMode mode)
{
    // Nothing is stored or signalled here. The scene hears of the new mode when the core's signal
    // object reports it.
    if (Kestrune::Core::IExoPort* exo = exoPort())
        exo->setMadiTransmitMode(static_cast<Kestrune::Core::MadiTransmitMode>(mode));
}

bool Port::madiTransmitModeSetToFixed() const
{
    // Any mode but Auto counts as fixed, so Madi48K gives true. It depends on the mode alone,
    // which is why it can share the mode's change signal.
    return exoPort() && madiTransmitMode() != Auto;
}

Port::PortType Port::portType() const
{
    const Kestrune::Core::IPort* port = corePort();
    // Without a core port the type reads as PortInternal, the enumeration's zero value.
    return port ? static_cast<PortType>(port->portType()) : PortInternal;
}

Port::PortDeviceType Port::portDeviceType() const
{
    const Kestrune::Core::IPort* port = corePort();
    return port ? static_cast<PortDeviceType>(port->portDeviceType()) : Empty;
}

bool Port::hasSocketControlMode() const
{
    const Kestrune::Core::IExoPort* exo = exoPort();
    return exo && exo->hasSocketControlMode();
}

Port::SocketControlMode Port::socketControlMode() const
{
    const Kestrune::Core::IExoPort* exo = exoPort();
    return exo ? static_cast<SocketControlMode>(exo->socketControlMode()) : Full;
}

void Port::setSocketControlMode(SocketControlMode mode)
{
    if (Kestrune::Core::IExoPort* exo = exoPort())
        exo->setSocketControlMode(static_cast<Kestrune::Core::SocketControlMode>(mode));
}

Port::ExoV2424CardOperationMode Port::exoV2424CardOperationMode() const
{
    const Kestrune::Core::IExoPort* exo = exoPort();
    return exo ? static_cast<ExoV2424CardOperationMode>(exo->exoV2424CardOperationMode()) : Cascade;
}

void Port::setExoV2424CardOperationMode(ExoV2424CardOperationMode mode)
{
    if (Kestrune::Core::IExoPort* exo = exoPort())
        exo->setExoV2424CardOperationMode(static_cast<Kestrune::Core::ExoV2424CardOperationMode>(mode));
}

SenderSocket* Port::findSenderForReceiverSocket(ReceiverSocket* socket) const
{
    if (!socket)
        return nullptr;
    // The receiver models are used to locate the holding card and the sender models to search for
    // the partner.
    return findPartner<SenderSocket>(
        m_devices, [socket](const Card* card) { return card->receiverSocketModel()->indexOf(socket) >= 0; },
        [](const Card* card) { return card->senderSocketModel(); }, socket->number(), socket->mode());
}

ReceiverSocket* Port::findReceiverForSenderSocket(SenderSocket* socket) const
{
    if (!socket)
        return nullptr;
    return findPartner<ReceiverSocket>(
        m_devices, [socket](const Card* card) { return card->senderSocketModel()->indexOf(socket) >= 0; },
        [](const Card* card) { return card->receiverSocketModel(); }, socket->number(), socket->mode());
}

IIODevice* Port::findDeviceForSenderSocket(SenderSocket* socket) const
{
    if (!socket)
        return nullptr;
    // Locked once before the walk, so the core sender stays alive and the comparison target cannot
    // change while the rows are compared.
    const auto wanted = socket->coreSocket().lock();
    for (int d = 0; d < m_devices->rowCount(); ++d) {
        IIODevice* device = m_devices->deviceAt(d);
        const CardModel* cards = device->cards();
        for (int c = 0; c < cards->rowCount(); ++c) {
            const SenderSocketModel* senders = cards->itemAt(c)->senderSocketModel();
            for (int row = 0; row < senders->rowCount(); ++row) {
                const auto* sender = qobject_cast<SenderSocket*>(senders->itemAt(row));
                if (sender && sender->coreSocket().lock() == wanted)
                    return device;
            }
        }
    }
    return nullptr;
}

IIODevice* Port::findDeviceForReceiverSocket(ReceiverSocket* socket) const
{
    if (!socket)
        return nullptr;
    for (int d = 0; d < m_devices->rowCount(); ++d) {
        IIODevice* device = m_devices->deviceAt(d);
        const CardModel* cards = device->cards();
        for (int c = 0; c < cards->rowCount(); ++c) {
            const ReceiverSocketModel* receivers = cards->itemAt(c)->receiverSocketModel();
            for (int row = 0; row < receivers->rowCount(); ++row) {
                // Receivers are compared by facade pointer, so only the very object held in a
                // card's model is found, unlike senders, which are compared by core socket.
                if (receivers->itemAt(row) == socket)
                    return device;
            }
        }
    }
    return nullptr;
}

} // namespace UserInterface

#include "moc_Port.cpp"
