/*
 * Writes the audio part of a channel into a preset object and reads it back through the same
 * copyable interfaces that the source offered. Writing starts from the gangable interface, finds
 * the source's other interfaces by dynamic_cast, and adds the order, the blocks and then the bus
 * sends to the object that ChannelSerializer produces. Reading builds the block serializers
 * together on the first copyable() call and each bus send on its own first request. Both are owned
 * by this object, so the raw pointers it returns must not outlive it.
 */
#include "core/session/GangableChannelSerializer.h"

#include "core/console/ICopyableChannelBusSend.h"
#include "core/io/ISocketRegistry.h"
#include "core/processing/ICopyableEqualiser.h"
#include "core/processing/ICopyableInput.h"
#include "core/processing/ICopyableInsert.h"
#include "core/processing/ICopyableKeyedDynamics.h"
#include "core/processing/ICopyableMultiBandDynamics.h"
#include "core/processing/ICopyablePanner.h"
#include "core/processing/ICopyablePassband.h"
#include "core/processing/ICopyableValvora.h"
#include "core/session/ChannelBusSendSerializer.h"
#include "core/session/EqualiserSerializer.h"
#include "core/session/InputSerializer.h"
#include "core/session/InsertSerializer.h"
#include "core/session/KeyedDynamicsSerializer.h"
#include "core/session/MultiBandDynamicsSerializer.h"
#include "core/session/PannerSerializer.h"
#include "core/session/PassbandSerializer.h"
#include "core/session/PresetValueReader.h"
#include "core/session/ValvoraSerializer.h"

#include <QJsonArray>

namespace Kestrune::Core {

namespace {
// Each block key is written by serializeAudioChannel() and read by copyable(). A new block needs
// an entry in both, or it is saved and never handed back.
const QString EqDynOrderKey = QStringLiteral("eqDynOrder");
const QString InputKey = QStringLiteral("input");
const QString ValvoraKey = QStringLiteral("valvora");
const QString InsertAKey = QStringLiteral("insertA");
const QString InsertBKey = QStringLiteral("insertB");
const QString EqualiserKey = QStringLiteral("equaliser");
const QString PassbandKey = QStringLiteral("passband");
const QString MultibandKey = QStringLiteral("multiband");
const QString KeyedKey = QStringLiteral("keyed");
const QString PanKey = QStringLiteral("pan");
const QString BusSendsKey = QStringLiteral("busSends");

// The block serializer for one key, or null when the key holds no object.
template <typename Serializer, typename... Arguments>
std::unique_ptr<Serializer> blockFrom(const QJsonObject& channel, const QString& key, Arguments&&... arguments)
{
    // A missing key gives an undefined value, which is no object either, so absent, null and
    // wrongly typed entries all end as a null block.
    const QJsonValue value = channel.value(key);
    if (!value.isObject())
        return nullptr;
    return std::make_unique<Serializer>(value.toObject(), std::forward<Arguments>(arguments)...);
}
} // namespace

// Owns the block serializers together with the record that points at them, so the raw pointers in
// the record live as long as their targets. The struct sits on the heap and is replaced by no
// later call, which keeps the record's address stable for readers.
struct GangableChannelSerializer::Blocks
{
    std::unique_ptr<InputSerializer> input;
    std::unique_ptr<ValvoraSerializer> valvora;
    std::unique_ptr<InsertSerializer> insertA;
    std::unique_ptr<InsertSerializer> insertB;
    std::unique_ptr<EqualiserSerializer> equaliser;
    std::unique_ptr<PassbandSerializer> passband;
    std::unique_ptr<MultiBandDynamicsSerializer> multiBandDynamics;
    std::unique_ptr<KeyedDynamicsSerializer> keyedDynamics;
    std::unique_ptr<PannerSerializer> panner;
    CopyableAudioChannelBlocks record;
};

GangableChannelSerializer::GangableChannelSerializer(QJsonObject object,
                                                     std::shared_ptr<ISocketRegistry> socketRegistry)
    : ChannelSerializer(std::move(object))
    , m_socketRegistry(std::move(socketRegistry))
{
}

// Destroying the unique_ptr members needs the full Blocks and ChannelBusSendSerializer types,
// which are known only in this source file.
GangableChannelSerializer::~GangableChannelSerializer() = default;

QJsonObject GangableChannelSerializer::serialize(const ICopyableGangableChannel& channel)
{
    // The parameter type does not offer the audio interface, so the object itself is asked at run
    // time whether it implements it.
    const auto* audioChannel = dynamic_cast<const ICopyableAudioChannel*>(&channel);
    if (!audioChannel)
        return {};
    QJsonObject object = serializeAudioChannel(*audioChannel);
    // Empty means that the source is no channel, since the order key is otherwise always written.
    // Returning now keeps the sends from turning that answer into a non-empty object that looks
    // like a preset.
    if (object.isEmpty())
        return {};
    // A send the source lacks keeps its place as null, so every later send is read back under
    // its own index.
    QJsonArray sends;
    for (unsigned short index = 0; index < channel.busSendCount(); ++index) {
        const ICopyableChannelBusSend* send = channel.busSend(index);
        sends.append(send ? QJsonValue(ChannelBusSendSerializer::serialize(*send)) : QJsonValue());
    }
    object.insert(BusSendsKey, sends);
    return object;
}

QJsonObject GangableChannelSerializer::serializeAudioChannel(const ICopyableAudioChannel& channel)
{
    const auto* plainChannel = dynamic_cast<const ICopyableChannel*>(&channel);
    if (!plainChannel)
        return {};
    QJsonObject object = ChannelSerializer::serialize(*plainChannel);
    object.insert(EqDynOrderKey, int(channel.eqDynOrder()));
    const CopyableAudioChannelBlocks* blocks = channel.copyable();
    // A channel without a block record is still stored, with its channel keys and the order alone.
    if (!blocks)
        return object;
    // A block the source lacks gets no key at all, and blockFrom() turns the missing key back into
    // null, so absence survives the round trip.
    if (blocks->input)
        object.insert(InputKey, InputSerializer::serialize(*blocks->input));
    if (blocks->valvora)
        object.insert(ValvoraKey, ValvoraSerializer::serialize(*blocks->valvora));
    if (blocks->insertA)
        object.insert(InsertAKey, InsertSerializer::serialize(*blocks->insertA));
    if (blocks->insertB)
        object.insert(InsertBKey, InsertSerializer::serialize(*blocks->insertB));
    if (blocks->equaliser)
        object.insert(EqualiserKey, EqualiserSerializer::serialize(*blocks->equaliser));
    if (blocks->passband)
        object.insert(PassbandKey, PassbandSerializer::serialize(*blocks->passband));
    if (blocks->multiBandDynamics)
        object.insert(MultibandKey, MultiBandDynamicsSerializer::serialize(*blocks->multiBandDynamics));
    if (blocks->keyedDynamics)
        object.insert(KeyedKey, KeyedDynamicsSerializer::serialize(*blocks->keyedDynamics));
    if (blocks->panner)
        object.insert(PanKey, PannerSerializer::serialize(*blocks->panner));
    return object;
}

EqDynamicsOrder GangableChannelSerializer::eqDynOrder() const
{
    return PresetValueReader::enumeration(object(), EqDynOrderKey, EqDynamicsOrder::DynamicsFirst);
}

const CopyableAudioChannelBlocks* GangableChannelSerializer::copyable() const
{
    // Fast path without the mutex: the acquire load pairs with the release store below, so a
    // thread that sees the pointer also sees the fully built blocks.
    if (const CopyableAudioChannelBlocks* published = m_publishedBlocks.load(std::memory_order_acquire))
        return published;

    std::lock_guard<std::mutex> lock(m_blocksMutex);
    // Another thread may have built the blocks while this one waited for the mutex. Building again
    // would replace m_blocks and destroy a record already handed out. Relaxed order is enough here
    // because the mutex orders the two threads.
    if (const CopyableAudioChannelBlocks* published = m_publishedBlocks.load(std::memory_order_relaxed))
        return published;

    auto blocks = std::make_unique<Blocks>();
    const QJsonObject& channel = object();
    blocks->input = blockFrom<InputSerializer>(channel, InputKey);
    blocks->valvora = blockFrom<ValvoraSerializer>(channel, ValvoraKey);
    blocks->insertA = blockFrom<InsertSerializer>(channel, InsertAKey);
    blocks->insertB = blockFrom<InsertSerializer>(channel, InsertBKey);
    blocks->equaliser = blockFrom<EqualiserSerializer>(channel, EqualiserKey);
    blocks->passband = blockFrom<PassbandSerializer>(channel, PassbandKey);
    blocks->multiBandDynamics = blockFrom<MultiBandDynamicsSerializer>(channel, MultibandKey);
    // The only block that needs more than its stored object: blockFrom() passes the socket
    // registry on to the constructor.
    blocks->keyedDynamics = blockFrom<KeyedDynamicsSerializer>(channel, KeyedKey, m_socketRegistry);
    blocks->panner = blockFrom<PannerSerializer>(channel, PanKey);

    CopyableAudioChannelBlocks& record = blocks->record;
    // Ownership stays with the unique_ptr members, and a block that was not stored becomes a null
    // field.
    record.input = blocks->input.get();
    record.valvora = blocks->valvora.get();
    record.insertA = blocks->insertA.get();
    record.insertB = blocks->insertB.get();
    record.equaliser = blocks->equaliser.get();
    record.passband = blocks->passband.get();
    record.multiBandDynamics = blocks->multiBandDynamics.get();
    record.keyedDynamics = blocks->keyedDynamics.get();
    record.panner = blocks->panner.get();

    // Moving the unique_ptr hands over the struct without relocating it, so the pointers in the
    // record stay valid. This must come before the store, because other threads may use the record
    // from then on.
    m_blocks = std::move(blocks);
    m_publishedBlocks.store(&m_blocks->record, std::memory_order_release);
    return &m_blocks->record;
}

unsigned short GangableChannelSerializer::busSendCount() const
{
    // Null places count as well, so a caller that loops up to this number must expect busSend() to
    // return null for some of them.
    const QJsonValue sends = get(BusSendsKey);
    return sends.isArray() ? static_cast<unsigned short>(sends.toArray().size()) : 0;
}

const ICopyableChannelBusSend* GangableChannelSerializer::busSend(unsigned short index) const
{
    // A send already built is returned again, so repeated calls for one index give the same
    // pointer.
    const auto kept = m_busSends.find(index);
    if (kept != m_busSends.end())
        return kept->second.get();
    const QJsonArray sends = get(BusSendsKey).toArray();
    // Without a stored array, toArray() gives an empty one and every index ends here. Only sends
    // that were found are kept in the map; a miss is looked up afresh next time.
    if (index >= sends.size() || !sends.at(index).isObject())
        return nullptr;
    const auto inserted =
        m_busSends.emplace(index, std::make_unique<ChannelBusSendSerializer>(sends.at(index).toObject()));
    return inserted.first->second.get();
}

} // namespace Kestrune::Core
