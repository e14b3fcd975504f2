/*
 * Holds a graphic equaliser's switch and output trim, and passes flattening, copying and recall
 * safety on to its bands. Changes end in storeEnabled or storeOutputTrim, which store the value
 * first and then emit it with a ganging mode; whether a change is needed is for their callers to
 * decide. User writes and resets go out as FollowDelta, copied values as NoFollow. The gang
 * controller is optional, so it has to be tested before use.
 */
#include "core/processing/GraphicEqualiser.h"

#include "common/ClampToRange.h"
#include "core/gangs/IGangControllerFactory.h"
#include "core/processing/IGraphicEqualiserBand.h"

#include <algorithm>

namespace KestruneCore {

GraphicEqualiser::GraphicEqualiser(IConsoleState* consoleState, const Common::OscAddress& address,
                                   quint16 equaliserNumber,
                                   const std::vector<Kestrune::Core::IGraphicEqualiserBand*>& bands,
                                   const std::shared_ptr<IMeter>& inputMeter,
                                   const std::shared_ptr<IMeter>& outputMeter,
                                   const std::shared_ptr<IReceiverSocket>& audioInput,
                                   const std::shared_ptr<ISenderSocket>& audioOutput,
                                   const std::shared_ptr<IGangControllerFactory>& gangControllerFactory,
                                   QObject* parent)
    : IGraphicEqualiser(consoleState, Kestrune::Core::DataLoadScope::Recalled, parent)
    , m_address(address)
    , m_equaliserNumber(equaliserNumber)
    , m_bands(bands)
    , m_inputMeter(inputMeter)
    , m_outputMeter(outputMeter)
    , m_audioInput(audioInput)
    , m_audioOutput(audioOutput)
{
    // Comes last, when the bands, meters and sockets handed in are already in place, because the
    // controller is given a pointer to an object still under construction. Without a factory the
    // controller stays null, and gangController() returns null.
    if (gangControllerFactory)
        m_gangController = gangControllerFactory->createControllerFor(this);
}

GraphicEqualiser::~GraphicEqualiser() = default;

quint16 GraphicEqualiser::equaliserNumber() const
{
    return m_equaliserNumber;
}

float GraphicEqualiser::outputTrim() const
{
    return m_outputTrim;
}

void GraphicEqualiser::storeOutputTrim(float trim, GangingMode mode)
{
    // Kept before the overwrite, since the signal also carries the difference. Going from 4 to 0
    // emits 0 with a delta of -4; a forced write of an unchanged trim emits a delta of 0.
    const float old = m_outputTrim;
    m_outputTrim = trim;
    emit outputTrimChanged(trim, trim - old, mode);
}

void GraphicEqualiser::storeEnabled(bool enabled, GangingMode mode)
{
    m_enabled = enabled;
    emit enabledChanged(enabled, mode);
}

void GraphicEqualiser::setOutputTrim(float trim)
{
    // Clamped before the comparison, so asking for more than the maximum while already at the
    // maximum counts as no change. The delta sent to the gang is then also the one really applied.
    const float clamped = Kestrune::Common::clampToRange(trim, MinimumOutputTrim, MaximumOutputTrim);
    if (!forceUpdate() && clamped == m_outputTrim)
        return;
    storeOutputTrim(clamped, GangingMode::FollowDelta);
}

bool GraphicEqualiser::enabled() const
{
    return m_enabled;
}

void GraphicEqualiser::setEnabled(bool enabled)
{
    if (!forceUpdate() && enabled == m_enabled)
        return;
    storeEnabled(enabled, GangingMode::FollowDelta);
}

// The switch and the trim stay.
void GraphicEqualiser::flatten()
{
    for (Kestrune::Core::IGraphicEqualiserBand* band : m_bands)
        band->flatten();
}

const std::vector<Kestrune::Core::IGraphicEqualiserBand*>& GraphicEqualiser::bands() const
{
    return m_bands;
}

std::shared_ptr<IMeter> GraphicEqualiser::inputMeter() const
{
    return m_inputMeter;
}

std::shared_ptr<IMeter> GraphicEqualiser::outputMeter() const
{
    return m_outputMeter;
}

std::shared_ptr<IReceiverSocket> GraphicEqualiser::audioInput() const
{
    return m_audioInput;
}

std::shared_ptr<ISenderSocket> GraphicEqualiser::audioOutput() const
{
    return m_audioOutput;
}

IGangController<IGraphicEqualiser>* GraphicEqualiser::gangController() const
{
    return m_gangController.get();
}

quint64 GraphicEqualiser::gangId() const
{
    return m_gangId;
}

void GraphicEqualiser::setGangId(quint64 gangId)
{
    // Unlike the switch and the trim, an equal id is dropped even while updates are forced.
    if (gangId == m_gangId)
        return;
    m_gangId = gangId;
    emit gangIdChanged();
}

// Taken settings are not passed on to a gang; the gang id stays.
bool GraphicEqualiser::copyFrom(IGraphicEqualiser* source)
{
    if (!source || source == this)
        return false;
    // Copies announce real differences only; forceUpdate() plays no part for the switch and the
    // trim.
    if (source->enabled() != m_enabled)
        storeEnabled(source->enabled(), GangingMode::NoFollow);
    const float trim = Kestrune::Common::clampToRange(source->outputTrim(), MinimumOutputTrim, MaximumOutputTrim);
    if (trim != m_outputTrim)
        storeOutputTrim(trim, GangingMode::NoFollow);
    const std::vector<Kestrune::Core::IGraphicEqualiserBand*>& sourceBands = source->bands();
    // Bands are paired by position up to the shorter list. With 31 bands here and 10 in the
    // source, the first 10 are copied and the other 21 keep their settings.
    const std::size_t count = std::min(m_bands.size(), sourceBands.size());
    for (std::size_t i = 0; i < count; ++i)
        m_bands[i]->copyFrom(sourceBands[i]);
    // True means that the source was accepted, even if nothing differed from it.
    return true;
}

Common::OscAddress GraphicEqualiser::address() const
{
    return m_address;
}

// A recall safe on the equaliser also protects its bands.
void GraphicEqualiser::enableSafe(bool enabled)
{
    IGraphicEqualiser::enableSafe(enabled);
    for (Kestrune::Core::IGraphicEqualiserBand* band : m_bands)
        band->enableSafe(enabled);
}

// The bands are not reset. The equaliser leaves its gang, so that its stored gang id and the
// gang it follows never disagree.
void GraphicEqualiser::setDefaults()
{
    IGraphicEqualiser::setDefaults();
    if (forceUpdate() || !m_enabled)
        storeEnabled(true, GangingMode::FollowDelta);
    // Resets to exactly 0 without going through setOutputTrim, so no clamp is applied.
    if (forceUpdate() || m_outputTrim != 0.0f)
        storeOutputTrim(0.0f, GangingMode::FollowDelta);
    if (m_gangController)
        m_gangController->leave();
    // Also runs when there is no controller, so the id is cleared in either case. gangIdChanged is
    // emitted only if it was not 0 already.
    setGangId(0);
}

} // namespace KestruneCore
