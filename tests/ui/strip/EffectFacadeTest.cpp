/*
 * Tests the facade of an effect slot together with the parameter objects it exposes for the kinds
 * of effect. Control runs both ways: a type or parameter set on the facade must reach the core
 * slot, and one set on the core must show in the facade's getters, signals and QML bindings. The
 * type is the central state, since the current parameter object, the group and the texts follow
 * from it. Changing to the ten tap delay needs a resource that the fixture's limits can refuse,
 * and then nothing may change. A table-driven helper checks the parameter facades through the
 * meta-object.
 */
#include "tests/ui/strip/EffectFacadeFixture.h"

#include "core/effects/IChorusFx.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/IFlangerFx.h"
#include "core/effects/IPhaserFx.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/IStereoThickenFx.h"
#include "core/effects/ITenTapDelayFx.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/strip/ChorusFx.h"
#include "ui/strip/DelayFx.h"
#include "ui/strip/EnhancerFx.h"
#include "ui/strip/FlangerFx.h"
#include "ui/strip/PhaserFx.h"
#include "ui/strip/ReverbFx.h"
#include "ui/strip/StereoThickenFx.h"
#include "ui/strip/StripModule.h"
#include "ui/strip/TenTapDelayFx.h"

#include <QQmlContext>
#include <QSignalSpy>

#include <mutex>

using UserInterface::Effect;
using CoreType = KestruneCore::EffectType;

namespace {

class EffectFacadeTest : public EffectFacadeFixture
{
};

// Sets types on the core and checks what the slot facade derives from them, then runs the static
// group mapping over the number range and just beyond both ends.
TEST_F(EffectFacadeTest, TypeDecidesCurrentParametersGroupAndTexts)
{
    KestruneCore::Effect* core = coreEffect();
    Effect* effect = effectFacade(core);
    struct Case
    {
        CoreType type;
        // Parameter object expected as the current one, compared by address; null when the slot
        // holds no effect.
        QObject* current;
        Effect::EffectGroupType group;
        const char* name;
        const char* groupName;
    };
    // The parameter objects are fetched here, before a type is set, so matching them later also
    // shows that the slot keeps the same objects through type changes. Group and parameter object
    // are separate matters: the ten tap delay is in the delay group but has its own object, and
    // the enhancer's group is displayed as "Special".
    const Case cases[] = {
        {CoreType::None, nullptr, Effect::Group_None, "No Effect", "No group"},
        {CoreType::Reverb_LargeHall, effect->reverb(), Effect::Group_Reverb, "Large Hall", "Reverb"},
        {CoreType::Reverb_KickAmbience, effect->reverb(), Effect::Group_Reverb, "Kick Ambience", "Reverb"},
        {CoreType::Delay_StereoDelay, effect->delay(), Effect::Group_Delay, "Stereo Delay", "Delay"},
        {CoreType::Delay_StudioDelay, effect->delay(), Effect::Group_Delay, "Studio Delay", "Delay"},
        {CoreType::Enhancer, effect->enhancer(), Effect::Group_Enhancer, "Enhancer", "Special"},
        {CoreType::Chorus_Guitar, effect->chorus(), Effect::Group_Chorus, "Guitar Chorus", "Chorus"},
        {CoreType::Chorus_Vocal, effect->chorus(), Effect::Group_Chorus, "Vocal Chorus", "Chorus"},
        {CoreType::Flanger, effect->flanger(), Effect::Group_Flanger, "Flanger", "Flanger"},
        {CoreType::Phaser, effect->phaser(), Effect::Group_Phaser, "Phaser", "Phaser"},
        {CoreType::StereoThicken, effect->stereoThicken(), Effect::Group_StereoThicken, "Stereo Thicken",
         "Stereo Thicken"},
        {CoreType::TenTapDelay, effect->tenTapDelay(), Effect::Group_Delay, "Ten Tap Delay", "Delay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        core->initEffect(c.type);
        // The cast compares bare numbers, so the facade's type enumeration has to keep the core's
        // values.
        EXPECT_EQ(effect->type(), static_cast<Effect::EffectType>(c.type));
        EXPECT_EQ(effect->currentEffect(), c.current);
        // Reading by property also checks the declared type: value() gives null for a variant that
        // can't be converted to AbstractFx*, which would fail in the rows that expect an object.
        EXPECT_EQ(effect->property("currentEffect").value<UserInterface::AbstractFx*>(), c.current);
        EXPECT_EQ(effect->group(), c.group);
        EXPECT_EQ(effect->property("name").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(effect->property("groupName").toString(), QString::fromLatin1(c.groupName));
    }

    // The full table of groups, and values outside it.
    for (int type = 0; type <= 32; ++type) {
        SCOPED_TRACE(type);
        Effect::EffectGroupType expected = Effect::Group_None;
        // Delays are the one group without a continuous range, because 31 joins 21 to 23. Both 0
        // and 32 match no branch and keep Group_None.
        if (type >= 1 && type <= 20)
            expected = Effect::Group_Reverb;
        else if ((type >= 21 && type <= 23) || type == 31)
            expected = Effect::Group_Delay;
        else if (type == 24)
            expected = Effect::Group_Enhancer;
        else if (type >= 25 && type <= 27)
            expected = Effect::Group_Chorus;
        else if (type == 28)
            expected = Effect::Group_Flanger;
        else if (type == 29)
            expected = Effect::Group_Phaser;
        else if (type == 30)
            expected = Effect::Group_StereoThicken;
        EXPECT_EQ(Effect::groupOf(static_cast<Effect::EffectType>(type)), expected);
    }
    // A number below the range must not be taken for a group either.
    EXPECT_EQ(Effect::groupOf(static_cast<Effect::EffectType>(-1)), Effect::Group_None);
}

TEST_F(EffectFacadeTest, ATypeChangeIsAnnouncedOnceAndARepeatOrARefusalNotAtAll)
{
    KestruneCore::Effect* core = coreEffect();
    Effect* effect = effectFacade(core);
    QSignalSpy types(effect, &Effect::typeChanged);
    QSignalSpy currents(effect, &Effect::currentEffectChanged);
    QSignalSpy names(effect, &Effect::nameChanged);
    QSignalSpy groupNames(effect, &Effect::groupNameChanged);
    // Counts are listed as type, current effect, name, group name; the expected vectors below use
    // that order.
    auto counts = [&] { return std::vector<int>{types.count(), currents.count(), names.count(), groupNames.count()}; };

    effect->setProperty("type", Effect::Reverb_WarmHall);
    EXPECT_EQ(core->type(), CoreType::Reverb_WarmHall);
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));

    // Same group: no group text change.
    effect->setType(Effect::Reverb_Cathedral);
    // The current-effect signal comes again although both reverbs use the same parameter object:
    // it follows the type, not the pointer.
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 2, 1}));

    // Setting the type the slot already has must leave the four counts as they are.
    effect->setType(Effect::Reverb_Cathedral);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 2, 1}));

    // With the resource refused, core and facade both keep the cathedral reverb, and no signal
    // hints at the failed attempt.
    limits.grant = false;
    effect->setType(Effect::TenTapDelay);
    EXPECT_EQ(core->type(), CoreType::Reverb_Cathedral);
    EXPECT_EQ(effect->type(), Effect::Reverb_Cathedral);
    EXPECT_EQ(counts(), (std::vector<int>{2, 2, 2, 1}));

    // The same request succeeds once the resource is granted, so the refusal left nothing stuck.
    // Going from reverb to delay changes the group text as well, which takes the last count from 1
    // to 2.
    limits.grant = true;
    effect->setType(Effect::TenTapDelay);
    EXPECT_EQ(effect->type(), Effect::TenTapDelay);
    EXPECT_EQ(counts(), (std::vector<int>{3, 3, 3, 2}));
}

TEST_F(EffectFacadeTest, CopyTakesAnotherSlotsTypeAndParametersAndRefusesOtherObjects)
{
    KestruneCore::Effect* source = coreEffect(0);
    KestruneCore::Effect* target = coreEffect(1);
    Effect* from = effectFacade(source);
    Effect* to = effectFacade(target);
    source->initEffect(CoreType::Reverb_StageHall);
    source->reverbFx()->setDecay(3.0f);

    QObject stranger;
    // Three wrong arguments: an unrelated object, null, and a parameter object of a real slot.
    // Each must return false, and the target must still be empty after them.
    EXPECT_FALSE(to->copyFrom(&stranger));
    EXPECT_FALSE(to->copyFrom(nullptr));
    EXPECT_FALSE(to->copyFrom(from->reverb()));
    EXPECT_EQ(target->type(), CoreType::None);

    // A decay of 3.0 was set on the source's core, so finding it in the target's facade shows that
    // parameters travel along with the type.
    EXPECT_TRUE(to->copyFrom(from));
    EXPECT_EQ(to->type(), Effect::Reverb_StageHall);
    EXPECT_FLOAT_EQ(to->reverb()->decay(), 3.0f);

    // Reset brings the current kind back to the type's defaults.
    to->reverb()->setDecay(1.0f);
    to->reset();
    // The default is read after the slot's reset instead of being written down here, so the test
    // does not depend on its value.
    const float defaultDecay = to->reverb()->decay();
    // Picks a number that is sure to differ from the default: 2 if the default is 1, otherwise 1.
    // Without this the parameter object's own reset could do nothing and still pass.
    to->reverb()->setDecay(defaultDecay == 1.0f ? 2.0f : 1.0f);
    to->currentEffect()->reset();
    EXPECT_FLOAT_EQ(to->reverb()->decay(), defaultDecay);
}

TEST_F(EffectFacadeTest, SafeAndSocketsOfTheSlot)
{
    KestruneCore::Effect* core = coreEffect();
    Effect* effect = effectFacade(core);
    EXPECT_EQ(effect->parent(), &facadeParent);
    ASSERT_NE(effect->audioSource(), nullptr);
    ASSERT_NE(effect->audioReceiver(), nullptr);
    // Ownership differs by part: the source and receiver facades hang on the parent given to the
    // factory, beside the effect, while the parameter objects are children of the effect and are
    // deleted with it.
    EXPECT_EQ(effect->audioSource()->parent(), &facadeParent);
    EXPECT_EQ(effect->audioReceiver()->parent(), &facadeParent);
    EXPECT_EQ(effect->reverb()->parent(), effect);
    EXPECT_EQ(effect->tenTapDelay()->parent(), effect);

    QSignalSpy safes(effect, &Effect::safeEnabledChanged);
    effect->setProperty("safeEnabled", true);
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_TRUE(effect->safeEnabled());
    EXPECT_EQ(safes.count(), 1);
}

TEST_F(EffectFacadeTest, EnhancerShowsDrivesOnOneScaleAndListenSwitchesAsNumbers)
{
    KestruneCore::Effect* core = coreEffect();
    UserInterface::EnhancerFx* enhancer = effectFacade(core)->enhancer();
    KestruneCore::IEnhancerFx* fx = core->enhancerFx();

    // The facade shows drives from 0 to 1 over different core scales: half is 5 for low, 20 for
    // mid and 1 for high, which makes the factors 10, 40 and 2. A quarter of mid is therefore 10.
    enhancer->setProperty("lowDrive", 0.5);
    EXPECT_FLOAT_EQ(fx->lowDrive(), 5.0f);
    EXPECT_FLOAT_EQ(enhancer->property("lowDrive").toFloat(), 0.5f);
    fx->setMidDrive(20.0f);
    EXPECT_FLOAT_EQ(enhancer->property("midDrive").toFloat(), 0.5f);
    enhancer->setProperty("midDrive", 0.25);
    EXPECT_FLOAT_EQ(fx->midDrive(), 10.0f);
    enhancer->setProperty("highDrive", 0.5);
    EXPECT_FLOAT_EQ(fx->highDrive(), 1.0f);
    EXPECT_FLOAT_EQ(enhancer->property("highDrive").toFloat(), 0.5f);

    const char* listens[] = {"lowListenEnabled", "midListenEnabled", "highListenEnabled"};
    for (const char* listen : listens) {
        SCOPED_TRACE(listen);
        // Listen switches are numbers on the facade but booleans in the core, so 0.3 switches on
        // and reads back as 1, not as 0.3.
        enhancer->setProperty(listen, 0.3);
        EXPECT_FLOAT_EQ(enhancer->property(listen).toFloat(), 1.0f);
        enhancer->setProperty(listen, 0.0);
        EXPECT_FLOAT_EQ(enhancer->property(listen).toFloat(), 0.0f);
    }
    // The loop ended by switching the listens off, so this one is turned on again to look at the
    // core's side.
    enhancer->setProperty("lowListenEnabled", 0.3);
    EXPECT_TRUE(fx->lowListenEnabled());
}

// Each property of a parameter facade writes the core kind, reads it back, and is
// announced when the core kind changes it.
struct ParameterCase
{
    const char* property;
    // Must differ from the value the core holds at that moment, or no change is signalled and the
    // notify check fails. It also has to be a value the core accepts unaltered if read repeats it.
    QVariant written;
    QVariant read;
};

// Runs the cases in order on one facade. The fatal checks return from this helper alone, so a
// failure skips that facade's remaining cases while the calling test goes on to the next facade.
void expectParameters(QObject* facade, const std::vector<ParameterCase>& cases)
{
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.property);
        // An unknown name gives index -1 and with it an invalid property, so a misspelt case stops
        // at the next check instead of passing unnoticed.
        const QMetaProperty property =
            facade->metaObject()->property(facade->metaObject()->indexOfProperty(c.property));
        ASSERT_TRUE(property.isValid());
        ASSERT_TRUE(property.hasNotifySignal());
        // QSignalSpy's string form expects what the SIGNAL() macro produces, which is the
        // signature with a '2' in front. The temporary byte array lives until the spy has been
        // constructed.
        QSignalSpy notify(facade, property.notifySignal().methodSignature().prepend('2').constData());
        ASSERT_TRUE(property.write(facade, c.written));
        EXPECT_EQ(property.read(facade), c.read);
        // At least one, since a facade may signal more than once for a single write.
        EXPECT_GE(notify.count(), 1);
    }
}

TEST_F(EffectFacadeTest, ParameterFacadesWriteReadAndAnnounceTheirKind)
{
    KestruneCore::Effect* core = coreEffect();
    Effect* effect = effectFacade(core);
    expectParameters(effect->reverb(), {{"dryWetMix", 0.37f, 0.37f},
                                        {"decay", 3.37f, 3.37f},
                                        {"preDelay", 0.137f, 0.137f},
                                        {"highPassFrequency", 137, 137},
                                        {"lowPassFrequency", 8137, 8137},
                                        {"modulationRate", 2.37f, 2.37f},
                                        {"modulationDepth", 0.37f, 0.37f},
                                        {"earlyReflections", -23.0f, -23.0f},
                                        {"damping", 5137.0f, 5137.0f}});
    // The tap tempo switch has no fixed test value; it is negated from the core's state. Both
    // copies are evaluated before the helper starts, so they still agree after the write has
    // flipped the core.
    expectParameters(effect->delay(), {{"highPassFrequency", 237, 237},
                                       {"lowPassFrequency", 9137, 9137},
                                       {"dryWetMix", 0.37f, 0.37f},
                                       {"delay", 2.37f, 2.37f},
                                       {"feedback", 0.37f, 0.37f},
                                       {"modulationRate", 1.37f, 1.37f},
                                       {"modulationDepth", 0.37f, 0.37f},
                                       {"globalTapTempoEnabled", !core->delayFx()->globalTapTempoEnabled(),
                                        !core->delayFx()->globalTapTempoEnabled()}});
    // Width is signed, and the negative value must come back with its sign; the same goes for the
    // flanger's feedback below.
    expectParameters(effect->chorus(), {{"dryWetMix", 0.37f, 0.37f},
                                        {"leftDelay", 0.0137f, 0.0137f},
                                        {"rightDelay", 0.0173f, 0.0173f},
                                        {"feedback", 0.37f, 0.37f},
                                        {"leftModulationRate", 2.37f, 2.37f},
                                        {"leftModulationDepth", 0.37f, 0.37f},
                                        {"modulationShape", 0.37f, 0.37f},
                                        {"width", -0.37f, -0.37f}});
    expectParameters(effect->stereoThicken(),
                     {{"highPassFrequency", 337, 337}, {"lowPassFrequency", 7137, 7137}, {"dryWetMix", 0.37f, 0.37f}});
    expectParameters(effect->flanger(), {{"delay", 0.0137f, 0.0137f},
                                         {"feedback", -0.37f, -0.37f},
                                         {"modulationRate", 3.37f, 3.37f},
                                         {"modulationDepth", 0.37f, 0.37f},
                                         {"dryWetMix", 0.37f, 0.37f}});
    expectParameters(effect->phaser(), {{"dryWetMix", 0.37f, 0.37f},
                                        {"modulationRate", 5.37f, 5.37f},
                                        {"modulationDepth", 0.37f, 0.37f},
                                        {"offset", 0.37f, 0.37f},
                                        {"feedback", 0.37f, 0.37f},
                                        {"stages", 37.0f, 37.0f}});
    expectParameters(effect->tenTapDelay(), {{"dryWetMix", 0.37f, 0.37f},
                                             {"delay", 0.37f, 0.37f},
                                             {"echoes", 7, 7},
                                             {"ramp", -13.0f, -13.0f},
                                             {"spread", 0.37f, 0.37f},
                                             {"highPassFrequency", 137, 137},
                                             {"lowPassFrequency", 10137, 10137},
                                             {"globalTapTempoEnabled", !core->tenTapDelayFx()->globalTapTempoEnabled(),
                                              !core->tenTapDelayFx()->globalTapTempoEnabled()}});
    // The drives and listen switches have their own test above, where scaling and the reading of
    // 0.3 as 1 are checked.
    expectParameters(effect->enhancer(), {{"lowFrequency", 123.0f, 123.0f},
                                          {"midFrequency", 1234.0f, 1234.0f},
                                          {"highBoost", 0.37f, 0.37f},
                                          {"crossFrequency", 3210.0f, 3210.0f}});

    // The delay unit keeps the core's numbers.
    QSignalSpy units(effect->delay(), &UserInterface::DelayFx::unitChanged);
    // The unit has an enumeration on each side, so it is set through the setter and then compared
    // with the core's own constant.
    effect->delay()->setUnit(UserInterface::DelayFx::Unit_Feet);
    EXPECT_EQ(core->delayFx()->unit(), KestruneCore::DelayUnit::Unit_Feet);
    EXPECT_EQ(effect->delay()->unit(), UserInterface::DelayFx::Unit_Feet);
    EXPECT_EQ(units.count(), 1);
}

// QML type registration applies to the whole process, not to one engine, so the flag lets it run
// once however often this is called.
void registerFacadeTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::StripModule::registerUncreatables();
        Kestrune::UI::StripModule::registerTypes();
    });
}

// The picker binds to the slot's group: a type change must reach that binding.
TEST_F(EffectFacadeTest, SceneBindingsFollowTypeAndGroup)
{
    // Has to come before the scene is loaded, because the scene imports the module these calls
    // register and names Effect's enumeration values.
    registerFacadeTypes();
    KestruneCore::Effect* core = coreEffect();
    Effect* effect = effectFacade(core);
    QmlTestEngine engine;
    // The bindings look up "slot" as soon as the scene is created, so the property must be in
    // place before load().
    engine.rootContext()->setContextProperty(QStringLiteral("slot"), effect);
    QObject* root = engine.load(R"(
import QtQml 2.0
import kestrune 1.0
QtObject {
    property bool reverbGroup: slot.group === Effect.Group_Reverb
    property bool tenTap: slot.type === Effect.TenTapDelay
    property string name: slot.name
    property bool hasParameters: slot.currentEffect !== null
    property real decay: slot.reverb.decay
    property real chorusWidth: slot.chorus.width
}
)");
    ASSERT_NE(root, nullptr);
    // The slot starts without an effect: its group is none and its current effect is null.
    EXPECT_FALSE(root->property("reverbGroup").toBool());
    EXPECT_FALSE(root->property("hasParameters").toBool());

    // Nothing touches the scene itself from here on; the new values can reach it just through the
    // notify signals behind the bindings.
    effect->setType(Effect::Reverb_LargeHall);
    EXPECT_TRUE(root->property("reverbGroup").toBool());
    EXPECT_TRUE(root->property("hasParameters").toBool());
    EXPECT_EQ(root->property("name").toString(), "Large Hall");
    // Set on the core, this has to pass through the reverb facade's signal to a binding two levels
    // deep, slot.reverb.decay.
    core->reverbFx()->setDecay(2.0f);
    EXPECT_FLOAT_EQ(root->property("decay").toFloat(), 2.0f);

    effect->setType(Effect::TenTapDelay);
    // Leaving the reverb group must turn the binding false again, so it is shown to follow changes
    // in both directions.
    EXPECT_FALSE(root->property("reverbGroup").toBool());
    EXPECT_TRUE(root->property("tenTap").toBool());
}

} // namespace
