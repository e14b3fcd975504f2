/*
 * Derives every OSC address of one solo channel from its engine id. build() gives the channel's
 * own address, and the sub-builder methods each pass that address on as the prefix for their
 * block, so they all agree on the channel part. Nothing is cached: each such call allocates a new
 * builder and hands it this object as last argument. Blocks without an address here are answered
 * with null.
 */
#include "core/console/SoloChannelOscAddressBuilder.h"

#include "core/console/ChannelOscAddressBuilder.h"
#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/console/InputOscAddressBuilder.h"
#include "core/console/InsertOscAddressBuilder.h"
#include "core/console/OscAddressBuilder.h"
#include "core/console/OutputOscAddressBuilder.h"

namespace KestruneCore {

namespace {
// Shared first part of every address made here; changing it moves all the sub-builders too, since
// they start from build().
const QString SoloBase = QStringLiteral("/solo");
}

SoloChannelOscAddressBuilder::SoloChannelOscAddressBuilder(quint16 id, QObject* parent)
    : QObject(parent)
    , m_id(id)
{
}

quint16 SoloChannelOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress SoloChannelOscAddressBuilder::build()
{
    // Id 3, for example, gives an address made from the parts "/solo" and "3".
    return Common::OscAddress(SoloBase, QString::number(uint(m_id)));
}

IInputOscAddressBuilder* SoloChannelOscAddressBuilder::inputAddressBuilder()
{
    return new InputOscAddressBuilder(m_id, build(), this);
}

IOscAddressBuilder* SoloChannelOscAddressBuilder::valvoraOscAddressBuilder()
{
    // Null means there is no such block to address, so a caller has to test the result before
    // using it.
    return nullptr;
}

IOutputOscAddressBuilder* SoloChannelOscAddressBuilder::outputAddressBuilder()
{
    return new OutputOscAddressBuilder(m_id, build(), this);
}

IInsertOscAddressBuilder* SoloChannelOscAddressBuilder::preProcessingInsertOscBuilder()
{
    // Differs from the post-processing insert only in the insert id; the channel prefix is the
    // same.
    return new InsertOscAddressBuilder(m_id, build(), InsertOscAddressBuilder::PreProcessingInsertId, this);
}

IInsertOscAddressBuilder* SoloChannelOscAddressBuilder::postProcessingInsertOscBuilder()
{
    return new InsertOscAddressBuilder(m_id, build(), InsertOscAddressBuilder::PostProcessingInsertId, this);
}

IInsertOscAddressBuilder* SoloChannelOscAddressBuilder::recordingInsertOscBuilder()
{
    return nullptr;
}

IOscAddressBuilder* SoloChannelOscAddressBuilder::panAddressBuilder()
{
    // Pan uses the generic builder, with the word taken from the ordinary channel builder, so both
    // kinds of channel share one spelling.
    return new OscAddressBuilder(m_id, build(), ChannelOscAddressBuilder::PanWord, this);
}

IChannelBusSendsAddressBuilder* SoloChannelOscAddressBuilder::channelBusSendsAddressBuilder()
{
    return nullptr;
}

IEqualiserOscAddressBuilder* SoloChannelOscAddressBuilder::equaliserAddressBuilder()
{
    return new EqualiserOscAddressBuilder(m_id, build(), this);
}

IDynamicsOscAddressBuilder* SoloChannelOscAddressBuilder::dynamicsAddressBuilder()
{
    return new DynamicsOscAddressBuilder(m_id, build(), this);
}

IOscAddressBuilder* SoloChannelOscAddressBuilder::soloInputAddressBuilder()
{
    // Uses the generic builder with the input word, where inputAddressBuilder() returns the
    // specialised input type.
    return new OscAddressBuilder(m_id, build(), InputOscAddressBuilder::Word, this);
}

IOscAddressBuilder* SoloChannelOscAddressBuilder::soloOutputAddressBuilder()
{
    return new OscAddressBuilder(m_id, build(), OutputOscAddressBuilder::Word, this);
}

} // namespace KestruneCore
