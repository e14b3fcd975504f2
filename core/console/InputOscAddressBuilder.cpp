/*
 * Forms the OSC address of a channel's input from a base address and the word "input", and hands
 * out a further builder that starts from that address.
 */
#include "core/console/InputOscAddressBuilder.h"

#include "core/console/OscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString LeftAudioReceiverWord = QStringLiteral("0");
}

const QString InputOscAddressBuilder::Word = QStringLiteral("input");

InputOscAddressBuilder::InputOscAddressBuilder(quint16 id, const Common::OscAddress& base, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
{
}

quint16 InputOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress InputOscAddressBuilder::build()
{
    return Common::OscAddress(m_base, Word);
}

IOscAddressBuilder* InputOscAddressBuilder::leftAudioReceiverAddressBuilder()
{
    // Allocates another builder on each call, with this object passed as parent.
    return new OscAddressBuilder(m_id, build(), LeftAudioReceiverWord, this);
}

} // namespace KestruneCore
