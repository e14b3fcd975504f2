/*
 * Makes the texts shown for a socket from its type, mode, number and place in the hardware. The
 * full name joins the plain name, the number where it applies and the mode text; for line sockets
 * the plain name depends on the device and card types that subclasses report. Texts are composed
 * anew on each call, so views rely on the change signals chained together in the constructor.
 */
#include "ui/io/AbstractSocket.h"

namespace UserInterface {

using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;

AbstractSocket::AbstractSocket(QObject* parent)
    : QObject(parent)
{
    // Facades only announce name and mode; the texts made from them follow.
    connect(this, &AbstractSocket::modeChanged, this, &AbstractSocket::socketModeTextChanged);
    connect(this, &AbstractSocket::nameChanged, this, &AbstractSocket::fullNameChanged);
    // Completes a chain: modeChanged raises socketModeTextChanged, which raises fullNameChanged,
    // so a facade emits one signal for a new mode and both texts are refreshed.
    connect(this, &AbstractSocket::socketModeTextChanged, this, &AbstractSocket::fullNameChanged);
}

QString AbstractSocket::name() const
{
    switch (type()) {
    case SocketTypeClass::Internal:
        return tr("Internal");
    case SocketTypeClass::LocalAnalogInput:
    case SocketTypeClass::MicLineInput:
        return tr("Mic");
    case SocketTypeClass::LocalAnalogOutput:
        return tr("Out");
    case SocketTypeClass::HeadphoneOutput:
        return tr("Headphones");
    case SocketTypeClass::AesInput:
        return tr("AES In");
    case SocketTypeClass::AesOutput:
        return tr("AES Out");
    case SocketTypeClass::PortixMadiInput:
        return tr("USB In");
    case SocketTypeClass::PortixMadiOutput:
        return tr("USB Out");
    // Line sockets can sit on many kinds of hardware, so their names are worked out from the
    // device and card behind them.
    case SocketTypeClass::LineInput:
        return lineInputName();
    case SocketTypeClass::LineOutput:
        return lineOutputName();
    default:
        return tr("Unknown");
    }
}

// The device type decides first, and the card type is asked only when the device has no name of
// its own here. A Dante card in a stage rack thus falls through the first switch and gets "Dante
// In" from the second, while an AES card there ends at "Line In".
QString AbstractSocket::lineInputName() const
{
    switch (socketCoreDeviceType()) {
    case DeviceType::AnalogToDigitalConverter:
        return tr("ADC");
    case DeviceType::Madi:
        return tr("MADI In");
    case DeviceType::Dante:
        return tr("Dante In");
    case DeviceType::Aviom:
        return tr("Aviom In");
    case DeviceType::SoundGrid:
        return tr("Waves In");
    case DeviceType::Hydra:
        return tr("Hydra In");
    case DeviceType::MicrophoneInput:
        return tr("Mic In");
    case DeviceType::Razid:
        return tr("KG In");
    case DeviceType::Avb:
        return tr("AVB In");
    default:
        break;
    }
    switch (socketCoreCardType()) {
    case CardType::AviomAnetCard:
        return tr("ANET In");
    case CardType::AdatCard:
        return tr("ADAT In");
    case CardType::HdSdiCard:
        return tr("SDI In");
    case CardType::DanteCard:
        return tr("Dante In");
    default:
        return tr("Line In");
    }
}

// Works in the same two steps as lineInputName, but the device lists differ: the ME device is
// named only here and the microphone input only there. A type added to one may need its
// counterpart in the other.
QString AbstractSocket::lineOutputName() const
{
    switch (socketCoreDeviceType()) {
    // The same device type is called "ADC" on the input side; the direction of the socket picks
    // the name.
    case DeviceType::AnalogToDigitalConverter:
        return tr("DAC");
    case DeviceType::Madi:
        return tr("MADI Out");
    case DeviceType::Dante:
        return tr("Dante Out");
    case DeviceType::Aviom:
        return tr("Aviom Out");
    case DeviceType::SoundGrid:
        return tr("Waves Out");
    case DeviceType::Hydra:
        return tr("Hydra Out");
    case DeviceType::DurivEvuduMe:
        return tr("ME Out");
    case DeviceType::Razid:
        return tr("KG Out");
    case DeviceType::Avb:
        return tr("AVB Out");
    default:
        break;
    }
    switch (socketCoreCardType()) {
    case CardType::AviomAnetCard:
        return tr("ANET Out");
    case CardType::AdatCard:
        return tr("ADAT Out");
    case CardType::HdSdiCard:
        return tr("SDI Out");
    case CardType::DanteCard:
        return tr("Dante Out");
    default:
        return tr("Line Out");
    }
}

QString AbstractSocket::socketModeText() const
{
    switch (mode()) {
    case SocketModeClass::Left:
        return tr("L");
    case SocketModeClass::Right:
        return tr("R");
    case SocketModeClass::SideChain:
        return tr("S/C");
    case SocketModeClass::Center:
        return tr("C");
    default:
        // Modes without a mark of their own give an empty text, which also stands in for the mode
        // in fullName.
        return QString();
    }
}

QString AbstractSocket::fullName() const
{
    // Types listed here carry their number: a local analog input with number 5 in mode Left reads
    // "Mic 5 L". The others go without, as in "Headphones L". A new type that comes in numbered
    // sockets has to be added to this list, or its sockets can't be told apart by name.
    switch (type()) {
    case SocketTypeClass::LocalAnalogInput:
    case SocketTypeClass::LocalAnalogOutput:
    case SocketTypeClass::AesInput:
    case SocketTypeClass::AesOutput:
    case SocketTypeClass::PortixMadiInput:
    case SocketTypeClass::PortixMadiOutput:
    case SocketTypeClass::LineInput:
    case SocketTypeClass::LineOutput:
    case SocketTypeClass::MicLineInput:
        // Passing all texts in one call fills the places in a single pass, so a percent sign with
        // a digit inside a name is not taken for a place.
        return QStringLiteral("%1 %2 %3").arg(name(), QString::number(number()), socketModeText());
    default:
        return QStringLiteral("%1 %2").arg(name(), socketModeText());
    }
}

DeviceTypeClass::DeviceType AbstractSocket::deviceType() const
{
    return DeviceTypeClass::fromCore(static_cast<int>(socketCoreDeviceType()));
}

} // namespace UserInterface
