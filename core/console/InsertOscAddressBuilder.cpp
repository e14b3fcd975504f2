/*
 * Forms the OSC address of one insert from the channel's base address and a word holding the
 * insert's id. The insert and its audio receiver share that word.
 */
#include "core/console/InsertOscAddressBuilder.h"

#include "core/console/OscAddressBuilder.h"

namespace KestruneCore {

namespace {
const QString InsertWord = QStringLiteral("insert/%1");
}

InsertOscAddressBuilder::InsertOscAddressBuilder(quint16 id, const Common::OscAddress& base, quint8 engineInsertId,
                                                 QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
    , m_engineInsertId(engineInsertId)
{
}

quint16 InsertOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress InsertOscAddressBuilder::build()
{
    return Common::OscAddress(m_base, word());
}

quint8 InsertOscAddressBuilder::engineInsertId() const
{
    return m_engineInsertId;
}

IOscAddressBuilder* InsertOscAddressBuilder::createAudioReceiverAddressBuilder()
{
    // Passes m_base, not build(); starting from build() would add the insert word twice.
    return new OscAddressBuilder(m_id, m_base, word(), this);
}

QString InsertOscAddressBuilder::word() const
{
    // Id 2 gives "insert/2".
    return InsertWord.arg(uint(m_engineInsertId));
}

} // namespace KestruneCore
