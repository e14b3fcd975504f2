/*
 * Hands out the address builders for the blocks of one channel. Each starts from the channel's own
 * address, which build() forms from the base and the id, and also receives the numeric id. The
 * method called decides the block, either through a dedicated builder class or through a word
 * given to the general one. The base and id never change, so the calls can come in any order.
 */
#include "core/console/ChannelOscAddressBuilder.h"

#include "core/console/ChannelBusSendsAddressBuilder.h"
#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/console/InputOscAddressBuilder.h"
#include "core/console/InsertOscAddressBuilder.h"
#include "core/console/OscAddressBuilder.h"
#include "core/console/OutputOscAddressBuilder.h"

namespace KestruneCore {

// These words are part of the addresses themselves, so changing one changes where the block's
// messages go.
const QString ChannelOscAddressBuilder::TubeWord = QStringLiteral("tube");
const QString ChannelOscAddressBuilder::PanWord = QStringLiteral("pan");

// The id is turned into decimal text once, 12 becoming "12", and build() reuses that text on each
// call.
ChannelOscAddressBuilder::ChannelOscAddressBuilder(const Common::OscAddress& base, quint16 id, QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_base(base)
    , m_idText(QString::number(uint(id)))
{
}

quint16 ChannelOscAddressBuilder::engineChannelId() const
{
    return m_id;
}

Common::OscAddress ChannelOscAddressBuilder::build()
{
    return Common::OscAddress(m_base, m_idText);
}

IInputOscAddressBuilder* ChannelOscAddressBuilder::inputAddressBuilder()
{
    // A new builder is made on each call and belongs to this object: repeated calls add children
    // that stay until this one is destroyed, and the returned pointer is valid no longer than
    // that.
    return new InputOscAddressBuilder(m_id, build(), this);
}

IOscAddressBuilder* ChannelOscAddressBuilder::valvoraOscAddressBuilder()
{
    return new OscAddressBuilder(m_id, build(), TubeWord, this);
}

IOutputOscAddressBuilder* ChannelOscAddressBuilder::outputAddressBuilder()
{
    return new OutputOscAddressBuilder(m_id, build(), this);
}

IInsertOscAddressBuilder* ChannelOscAddressBuilder::preProcessingInsertOscBuilder()
{
    // The three insert builders share the channel address and differ only in the insert id passed
    // here.
    return new InsertOscAddressBuilder(m_id, build(), InsertOscAddressBuilder::PreProcessingInsertId, this);
}

IInsertOscAddressBuilder* ChannelOscAddressBuilder::postProcessingInsertOscBuilder()
{
    return new InsertOscAddressBuilder(m_id, build(), InsertOscAddressBuilder::PostProcessingInsertId, this);
}

IInsertOscAddressBuilder* ChannelOscAddressBuilder::recordingInsertOscBuilder()
{
    return new InsertOscAddressBuilder(m_id, build(), InsertOscAddressBuilder::RecordingInsertId, this);
}

IOscAddressBuilder* ChannelOscAddressBuilder::panAddressBuilder()
{
    return new OscAddressBuilder(m_id, build(), PanWord, this);
}

IChannelBusSendsAddressBuilder* ChannelOscAddressBuilder::channelBusSendsAddressBuilder()
{
    return new ChannelBusSendsAddressBuilder(m_id, build(), this);
}

IEqualiserOscAddressBuilder* ChannelOscAddressBuilder::equaliserAddressBuilder()
{
    return new EqualiserOscAddressBuilder(m_id, build(), this);
}

IDynamicsOscAddressBuilder* ChannelOscAddressBuilder::dynamicsAddressBuilder()
{
    return new DynamicsOscAddressBuilder(m_id, build(), this);
}

} // namespace KestruneCore
