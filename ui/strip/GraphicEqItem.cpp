/*
 * Presents one core graphic equaliser to the scene, together with the band model, meters and
 * sockets handed in with it. Settings are read from and written to the core, whose signals are
 * relayed as the item's own. Gang membership also lives in the core: the item reads it through the
 * equaliser's gang controller and changes it through GangMembership::changeGang. Without an
 * equaliser the settings read as off or 0, the item is in no gang, and changes do nothing or
 * return false.
 */
#include "ui/strip/GraphicEqItem.h"

#include "common/BatchedConnection.h"
#include "core/processing/IGraphicEqualiser.h"
#include "ui/strip/Gang.h"
#include "ui/strip/GangMembership.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

GraphicEqItem::GraphicEqItem(KestruneCore::IGraphicEqualiser* equaliser, GraphicEqBandModel* bands,
                             IMeter* inputMeter, IMeter* outputMeter, ReceiverSocket* audioInput,
                             SenderSocket* audioOutput, QObject* parent)
    : IGraphicEqItem(parent)
    , m_equaliser(equaliser)
    , m_bands(bands)
    , m_inputMeter(inputMeter)
    , m_outputMeter(outputMeter)
    , m_audioInput(audioInput)
    , m_audioOutput(audioOutput)
{
    // The parts are already stored, so an item without an equaliser still returns its bands,
    // meters and sockets.
    if (!m_equaliser)
        return;
    using Core = KestruneCore::IGraphicEqualiser;
    BatchedConnection::connect(m_equaliser, &Core::enabledChanged, this, &IGraphicEqItem::enabledChanged);
    BatchedConnection::connect(m_equaliser, &Core::outputTrimChanged, this, &IGraphicEqItem::outputTrimChanged);
    BatchedConnection::connect(m_equaliser, &Core::safeEnabledChanged, this, &IGraphicEqItem::safeEnabledChanged);
    // Direct: the gang signals go out in the thread that changed the gang.
    connect(
        m_equaliser, &Core::currentGangChanged, this,
        [this] {
            // One core signal covers all three gang properties, since joining, leaving or
            // switching can change each of them.
            emit belongsToGangChanged();
            emit gangColorChanged();
            emit gangIdChanged();
        },
        Qt::DirectConnection);
}

KestruneCore::IGraphicEqualiser* GraphicEqItem::target() const
{
    return m_equaliser;
}

bool GraphicEqItem::enabled() const
{
    return m_equaliser && m_equaliser->enabled();
}

void GraphicEqItem::setEnabled(bool enabled)
{
    if (m_equaliser)
        m_equaliser->setEnabled(enabled);
}

float GraphicEqItem::outputTrim() const
{
    return m_equaliser ? m_equaliser->outputTrim() : 0.0f;
}

void GraphicEqItem::setOutputTrim(float trim)
{
    if (m_equaliser)
        m_equaliser->setOutputTrim(trim);
}

IMeter* GraphicEqItem::inputMeter() const
{
    return m_inputMeter;
}

IMeter* GraphicEqItem::outputMeter() const
{
    return m_outputMeter;
}

ReceiverSocket* GraphicEqItem::audioInput() const
{
    return m_audioInput;
}

SenderSocket* GraphicEqItem::audioOutput() const
{
    return m_audioOutput;
}

GraphicEqBandModel* GraphicEqItem::bands() const
{
    return m_bands;
}

bool GraphicEqItem::safeEnabled() const
{
    return m_equaliser && m_equaliser->safeEnabled();
}

void GraphicEqItem::enableSafe(bool enabled)
{
    if (m_equaliser)
        m_equaliser->enableSafe(enabled);
}

void GraphicEqItem::flatten()
{
    if (m_equaliser)
        m_equaliser->flatten();
}

bool GraphicEqItem::belongsToGang() const
{
    // The controller's gang is a weak pointer, so a gang that has been destroyed counts as none.
    return m_equaliser && !m_equaliser->gangController()->gang().expired();
}

QColor GraphicEqItem::gangColor() const
{
    return m_equaliser ? GangMembership::gangColorOf(m_equaliser->gangController()->gang())
                       : QColor(Qt::transparent);
}

quint64 GraphicEqItem::gangId() const
{
    return m_equaliser ? GangMembership::gangIdOf(m_equaliser->gangController()->gang()) : 0;
}

// Each call makes a new handle without a parent, which the caller has to dispose of. Two handles
// for the same gang are different objects but compare equal by id.
IGang* GraphicEqItem::currentGang() const
{
    if (!m_equaliser)
        return nullptr;
    auto gang = m_equaliser->gangController()->gang();
    if (gang.expired())
        return nullptr;
    return new GraphicEqGang(std::move(gang));
}

bool GraphicEqItem::assignToGang(IGang* gang)
{
    // Gang has no Q_OBJECT macro, so qobject_cast could not tell the kinds apart. A channel gang
    // or null gives null here and is refused.
    const auto* equaliserGang = dynamic_cast<GraphicEqGang*>(gang);
    if (!m_equaliser || !equaliserGang)
        return false;
    const auto join = [wanted = equaliserGang->coreGang()](auto& controller) { return controller.join(wanted); };
    // Emits the core's signal rather than the item's three, so other listeners on the equaliser
    // hear it as well and the constructor's lambda sends the item's own signals.
    const auto announce = [this] { emit m_equaliser->currentGangChanged(); };
    // Joining gang 5 while already in 5 leaves the id unchanged, so announce runs; moving from 5
    // to 7 changes it, and the gang does the announcing.
    return GangMembership::changeGang(m_equaliser->gangController(), join, announce);
}

bool GraphicEqItem::removeFromGang()
{
    if (!m_equaliser)
        return false;
    const auto leave = [](auto& controller) { return controller.leave(); };
    const auto announce = [this] { emit m_equaliser->currentGangChanged(); };
    // An item in no gang reads id 0 before and after, so even this attempt is announced.
    return GangMembership::changeGang(m_equaliser->gangController(), leave, announce);
}

bool GraphicEqItem::copyFrom(QObject* source)
{
    const auto* other = qobject_cast<GraphicEqItem*>(source);
    // Both items need an equaliser, since the copy runs between the core objects.
    if (!other || !m_equaliser || !other->m_equaliser)
        return false;
    m_equaliser->copyFrom(other->m_equaliser);
    // True means the copy was passed to the core, not that any setting changed.
    return true;
}

} // namespace UserInterface
