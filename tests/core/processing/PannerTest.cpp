/*
 * Checks panners built by the real factory on a fake console state: clamping, defaults, scoped
 * copying and load scope. The tests write through the value properties with reason Direct, then
 * read back through getters, signal spies and change logs. Spies and logs are attached after the
 * setup writes, so their counts cover just the step under test. state.force is raised where an
 * unwanted forced write would show up as an extra announcement.
 */
#include "core/processing/Panner.h"

#include "core/console/OscAddressBuilder.h"
#include "core/console/PanCopyScope.h"
#include "core/processing/PannerFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"

#include <QSignalSpy>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::IPanner;
using Kestrune::Core::PanCopyScope;
using Kestrune::Core::PannerFactory;
using Kestrune::Core::PanType;
using KestruneCore::ChannelType;

namespace {

class PannerTest : public ProcessingFixture
{
protected:
    PannerFactory factory;

    IPanner* create(ChannelType type = ChannelType::Input, PanType panType = PanType::Channel)
    {
        // The builder is destroyed on return while the panner lives on under owner, so whatever
        // the panner needs of the address has to be taken from it inside createPanner.
        KestruneCore::OscAddressBuilder builder(7, OscAddress(QStringLiteral("/channel/7")), QStringLiteral("pan"),
                                                nullptr);
        return factory.createPanner(&builder, &state, 6, 5, type, panType, &owner);
    }
};

TEST_F(PannerTest, KeepsItsIdentityAndClampsItsValues)
{
    IPanner* panner = create(ChannelType::Bus, PanType::BusSend);
    EXPECT_EQ(panner->parentId(), 6);
    EXPECT_EQ(panner->engineChannelId(), 7);
    EXPECT_EQ(panner->channelNumber(), 5);
    EXPECT_EQ(panner->channelType(), ChannelType::Bus);
    EXPECT_EQ(panner->panType(), PanType::BusSend);
    EXPECT_EQ(panner->parent(), &owner);
    EXPECT_EQ(panner->lrmSendGain(), -150.0f);

    QSignalSpy balanceChanged(panner, &IPanner::balanceChanged);
    QSignalSpy gainChanged(panner, &IPanner::lrmSendGainChanged);
    // Each write lies outside its range: balance 1.5 is stored as 1.0, send gain 20 as 10 and
    // blend -0.5 as 0. The two signals must carry the clamped value, not the one written.
    panner->balanceProperty.setValue(1.5f, false, ValueChangeReason::Direct);
    panner->lrmSendGainProperty.setValue(20.0f, false, ValueChangeReason::Direct);
    panner->lcrBlendProperty.setValue(-0.5f, false, ValueChangeReason::Direct);
    EXPECT_EQ(panner->balance(), 1.0f);
    EXPECT_EQ(balanceChanged.at(0).at(0).toFloat(), 1.0f);
    EXPECT_EQ(panner->lrmSendGain(), 10.0f);
    EXPECT_EQ(gainChanged.at(0).at(0).toFloat(), 10.0f);
    EXPECT_EQ(panner->lcrBlend(), 0.0f);
}

TEST_F(PannerTest, DefaultsUseReasonDefaultsAndNeverForce)
{
    IPanner* panner = create();
    panner->balanceProperty.setValue(-0.3f, false, ValueChangeReason::Direct);
    panner->lcrBlendProperty.setValue(0.4f, false, ValueChangeReason::Direct);
    panner->lrmSendGainProperty.setValue(-10.0f, false, ValueChangeReason::Direct);
    ChangeLog<float> balance(panner->balanceProperty);
    ChangeLog<float> blend(panner->lcrBlendProperty);
    ChangeLog<float> gain(panner->lrmSendGainProperty);

    // With force on, a forced write would be logged even for an unchanged value. One entry per log
    // after two calls shows that the second setDefaults, which finds the defaults already in
    // place, stays silent.
    state.force = true;
    panner->setDefaults();
    panner->setDefaults();
    EXPECT_EQ(panner->balance(), 0.0f);
    EXPECT_EQ(panner->lcrBlend(), 0.0f);
    EXPECT_EQ(panner->lrmSendGain(), -150.0f);
    for (const ChangeLog<float>* log : {&balance, &blend, &gain}) {
        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ(log->last().reason, ValueChangeReason::Defaults);
    }
}

TEST_F(PannerTest, CopyTakesWhatTheScopeSelects)
{
    IPanner* source = create();
    source->balanceProperty.setValue(-1.0f, false, ValueChangeReason::Direct);
    source->lcrBlendProperty.setValue(0.5f, false, ValueChangeReason::Direct);
    source->lrmSendGainProperty.setValue(-6.0f, false, ValueChangeReason::Direct);

    IPanner* lcrOnly = create();
    ChangeLog<float> blendLog(lcrOnly->lcrBlendProperty);
    // The first scope flag selects the balance, the second the blend. The send gain travels with
    // the second: -6 arrives here although the balance stays at 0.
    lcrOnly->copy(*source, PanCopyScope(false, true));
    EXPECT_EQ(lcrOnly->balance(), 0.0f);
    EXPECT_EQ(lcrOnly->lcrBlend(), 0.5f);
    EXPECT_EQ(lcrOnly->lrmSendGain(), -6.0f);
    EXPECT_EQ(blendLog.last().reason, ValueChangeReason::Copy);

    IPanner* panOnly = create();
    panOnly->copy(*source, PanCopyScope(true, false));
    EXPECT_EQ(panOnly->balance(), -1.0f);
    EXPECT_EQ(panOnly->lcrBlend(), 0.0f);

    IPanner* nothing = create();
    QSignalSpy anyBalance(nothing, &IPanner::balanceChanged);
    // Force makes an equal value audible too, so a count of 0 means that neither the empty scope
    // nor the copy onto itself wrote the balance.
    state.force = true;
    nothing->copy(*source, PanCopyScope(false, false));
    nothing->copy(*nothing, PanCopyScope(true, true));
    EXPECT_EQ(anyBalance.count(), 0);
    EXPECT_EQ(nothing->lrmSendGain(), -150.0f);
}

TEST_F(PannerTest, SoloPannerBelongsToTheSessionOnly)
{
    EXPECT_EQ(create(ChannelType::Solo)->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(create(ChannelType::Master)->loadScope(), DataLoadScope::Recalled);
}

} // namespace
