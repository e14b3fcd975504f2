/*
 * Holds an id, a base address and a word, fixed at construction, and joins the last two anew on
 * each build call.
 */
#include "core/console/OscAddressBuilder.h"

namespace KestruneCore {

OscAddressBuilder::OscAddressBuilder(quint16 id, const Common::OscAddress& base, const QString& word,
                                     QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
    , m_word(word)
{
}

quint16 OscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress OscAddressBuilder::build()
{
    return Common::OscAddress(m_base, m_word);
}

} // namespace KestruneCore
