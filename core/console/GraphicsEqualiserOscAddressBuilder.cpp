/*
 * Builds the addresses of one numbered graphic equaliser: its own node from the base and the
 * number, then the audio input and output nodes by adding a word to that node.
 */
#include "core/console/GraphicsEqualiserOscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString AudioInputWord = QStringLiteral("source");
const QString AudioOutputWord = QStringLiteral("signal");
} // namespace

GraphicsEqualiserOscAddressBuilder::GraphicsEqualiserOscAddressBuilder(const Common::OscAddress& base,
                                                                       quint16 equaliserNumber, QObject* parent)
    : QObject(parent)
    , m_base(base)
    , m_equaliserNumber(equaliserNumber)
{
}

quint16 GraphicsEqualiserOscAddressBuilder::equaliserNumber() const
{
    return m_equaliserNumber;
}

Common::OscAddress GraphicsEqualiserOscAddressBuilder::build()
{
    // The number is written as plain decimal text with no shift, so equaliser 3 gets the element
    // "3".
    return Common::OscAddress(m_base, QString::number(uint(m_equaliserNumber)));
}

Common::OscAddress GraphicsEqualiserOscAddressBuilder::buildAudioInput()
{
    // Going through build() keeps the input below the same node as the equaliser itself.
    return Common::OscAddress(build(), AudioInputWord);
}

Common::OscAddress GraphicsEqualiserOscAddressBuilder::buildAudioOutput()
{
    return Common::OscAddress(build(), AudioOutputWord);
}

} // namespace KestruneCore
