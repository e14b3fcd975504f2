/*
 * Answers for one dynamics processor's OSC node. The constructor stores its values as given, and
 * the address is composed afresh from the base and the word on each request, so calls may repeat
 * and come in any order.
 */
#include "core/console/DynamicsProcessorOscAddressBuilder.h"

namespace KestruneCore {

DynamicsProcessorOscAddressBuilder::DynamicsProcessorOscAddressBuilder(quint16 id, quint16 processorNumber,
                                                                       const Common::OscAddress& base,
                                                                       const QString& word, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_processorNumber(processorNumber)
    , m_base(base)
    , m_word(word)
{
}

quint16 DynamicsProcessorOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress DynamicsProcessorOscAddressBuilder::build()
{
    // The processor number plays no part here; the word alone picks the node.
    return Common::OscAddress(m_base, m_word);
}

quint16 DynamicsProcessorOscAddressBuilder::processorNumber() const
{
    return m_processorNumber;
}

} // namespace KestruneCore
