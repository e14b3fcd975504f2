#include "core/gangs/GangControllerFactory.h"

#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IGangableChannel.h"
#include "core/gangs/GangController.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"

namespace KestruneCore {

namespace {

// How a graphic equaliser's trim or band follows another member: by the same change, to the
// same value (a flatten), or not at all (an excluded band, a copy). The follower's own
// setter clamps, so a follower at its limit stays there and the offset shrinks.
template <typename Object>
void followGraphicEqualiserValue(Object* follower, float value, float delta, GangingMode mode,
                                 float (Object::*get)() const, void (Object::*set)(float))
{
    switch (mode) {
    case GangingMode::FollowDelta:
        (follower->*set)((follower->*get)() + delta);
        break;
    case GangingMode::FollowValue:
        (follower->*set)(value);
        break;
    case GangingMode::NoFollow:
        break;
    }
}

void bindInsert(GangController<IGangableChannel>& controller, IInsert* (IAudioChannel::*insert)() const)
{
    controller.fromMember(insert)
        .gangProperty(&IInsert::enabledProperty)
        .gangProperty(&IInsert::sendTrimProperty)
        .gangProperty(&IInsert::returnTrimProperty);
}

void bindEqualiser(GangController<IGangableChannel>& controller)
{
    const auto equaliser = controller.fromMember(&IAudioChannel::equaliser).gangProperty(&IEqualiser::enabledProperty);
    equaliser.forEachMemberOf(&IEqualiser::equaliserBands, &IEqualiserBand::bandNumber)
        .gangProperty(&IEqualiserBand::gainProperty)
        .gangProperty(&IEqualiserBand::frequencyProperty)
        .gangProperty(&IEqualiserBand::qValueProperty)
        .gangProperty(&IEqualiserBand::bandTypeProperty)
        .gangProperty(&IEqualiserBand::dynamicsEnabledProperty)
        .gangProperty(&IEqualiserBand::dynamicsModeProperty)
        .gangProperty(&IEqualiserBand::dynamicsThresholdProperty)
        .gangProperty(&IEqualiserBand::dynamicsRatioProperty)
        .gangProperty(&IEqualiserBand::dynamicsAttackProperty)
        .gangProperty(&IEqualiserBand::dynamicsReleaseProperty);
    equaliser.fromMember(&IEqualiser::passband)
        .gangProperty(&IPassband::highPassFilterEnabledProperty)
        .gangProperty(&IPassband::highPassFilterFrequencyProperty)
        .gangProperty(&IPassband::lowPassFilterEnabledProperty)
        .gangProperty(&IPassband::lowPassFilterFrequencyProperty);
}

// A dynamics block: everything but the mode only follows on members whose block runs in the
// same mode, since equal modes mean the same processor types in the same places. The
// filter switches of the block's pass band (crossover or side chain) and the side chain
// itself stay with each member.
template <typename Block, typename... Processors>
void bindDynamics(GangController<IGangableChannel>& controller, Block* (IAudioChannel::*block)() const,
                  Processors... processors)
{
    const auto sameMode = controller.fromMember(block)
                              .gangProperty(&Block::modeProperty)
                              .enableGangOnlyIfEqual(&Block::modeProperty)
                              .gangProperty(&Block::enabledProperty);
    (GangControllerFactory::createBindingsForDynamicsProcessor(sameMode.fromMember(processors)), ...);
    sameMode.fromMember(&Block::passband)
        .gangProperty(&IPassband::highPassFilterFrequencyProperty)
        .gangProperty(&IPassband::lowPassFilterFrequencyProperty);
}

// Sends are paired by the bus they feed, whatever their place in the lists; only the sends
// the channel has now are bound.
void bindBusSends(GangController<IGangableChannel>& controller)
{
    controller.fromMember(&IGangableChannel::busSends)
        .forEachMemberOf(&IChannelBusSends::sends, &IChannelBusSend::busId)
        .gangProperty(&IChannelBusSend::gainProperty)
        .gangProperty(&IChannelBusSend::enabledProperty)
        .gangProperty(&IChannelBusSend::positionProperty);
}

} // namespace

std::unique_ptr<IGangController<IGraphicEqualiser>> GangControllerFactory::createControllerFor(
    IGraphicEqualiser* equaliser)
{
    using Kestrune::Core::IGraphicEqualiserBand;
    auto controller = std::make_unique<GangController<IGraphicEqualiser>>(equaliser);
    if (!equaliser)
        return controller;
    controller->onSignal(&IGraphicEqualiser::outputTrimChanged)
        .callFunction([](IGraphicEqualiser* follower, float value, float delta, GangingMode mode) {
            followGraphicEqualiserValue(follower, value, delta, mode, &IGraphicEqualiser::outputTrim,
                                        &IGraphicEqualiser::setOutputTrim);
        });
    controller->onSignal(&IGraphicEqualiser::enabledChanged).callMethod(&IGraphicEqualiser::setEnabled);
    controller->forEach(&IGraphicEqualiser::bands, &IGraphicEqualiserBand::number)
        .onSignal(&IGraphicEqualiserBand::gainChanged)
        .callFunction([](IGraphicEqualiserBand* follower, float value, float delta, GangingMode mode) {
            followGraphicEqualiserValue(follower, value, delta, mode, &IGraphicEqualiserBand::gain,
                                        &IGraphicEqualiserBand::setGain);
        });
    return controller;
}

std::unique_ptr<IGangController<IGangableChannel>> GangControllerFactory::createControllerFor(
    IGangableChannel* channel)
{
    auto controller = std::make_unique<GangController<IGangableChannel>>(channel);
    if (!channel)
        return controller;
    // A mute copied from another channel comes as a change the member keeps to itself.
    controller->onSignal(&IChannel::mutedChanged).callMethod(&IChannel::setMuted);
    controller->gangProperty(&IChannel::faderGainProperty);
    controller->gangProperty(&IAudioChannel::eqDynamicsOrderProperty);
    // The polarity stays with each member.
    controller->fromMember(&IAudioChannel::input)
        .gangProperty(&IInput::trimProperty)
        .gangProperty(&IInput::delayProperty)
        .gangProperty(&IInput::delayEnabledProperty)
        .gangProperty(&IInput::gainTrackingEnabledProperty)
        .gangProperty(&IInput::widthProperty)
        .gangProperty(&IInput::balanceProperty);
    controller->fromMember(&IAudioChannel::valvora)
        .gangProperty(&IValvora::enabledProperty)
        .gangProperty(&IValvora::biasProperty)
        .gangProperty(&IValvora::driveProperty);
    // Insert A follows insert A and B follows B; the recording insert is not ganged.
    bindInsert(*controller, &IAudioChannel::insertA);
    bindInsert(*controller, &IAudioChannel::insertB);
    bindEqualiser(*controller);
    bindDynamics(*controller, &IAudioChannel::multiBandDynamics, &IMultiBandDynamics::firstProcessor,
                 &IMultiBandDynamics::secondProcessor, &IMultiBandDynamics::thirdProcessor);
    bindDynamics(*controller, &IAudioChannel::keyedDynamics, &IKeyedDynamics::processor);
    if (channel->busSends())
        bindBusSends(*controller);
    return controller;
}

void GangControllerFactory::createBindingsForDynamicsProcessor(
    const MemberGangBuilder<IGangableChannel, IDynamicsProcessor>& builder)
{
    builder.gangProperty(&IDynamicsProcessor::enabledProperty)
        .gangProperty(&IDynamicsProcessor::gainProperty)
        .gangProperty(&IDynamicsProcessor::rangeProperty)
        .gangProperty(&IDynamicsProcessor::thresholdProperty)
        .gangProperty(&IDynamicsProcessor::kneeProperty)
        .gangProperty(&IDynamicsProcessor::ratioProperty)
        .gangProperty(&IDynamicsProcessor::attackProperty)
        .gangProperty(&IDynamicsProcessor::releaseProperty)
        .gangProperty(&IDynamicsProcessor::holdProperty);
}

} // namespace KestruneCore
