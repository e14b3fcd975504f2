/*
 * Checks how a copy or preset load reports the processing blocks that a console with limited
 * resources refuses to its target. A test selects scope items, then hands a source, a target strip
 * and the scope to the monitor; the target's core channel asks the limits object for each block.
 * On a refusal the monitor adds the name of the current target to the list for that block and
 * emits the matching signal. Lists grow over several runs until clearAllFaults(). The fixture's
 * source already holds one tube block, so the number left over decides which targets fail.
 */
#include "tests/support/ConsoleAssemblyFixture.h"

#include "core/console/IInputChannel.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IValvora.h"
#include "core/session/PresetManager.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/FakePresetRepository.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/ui/copy/CopyTypes.h"
#include "ui/copy/ChannelCopyMonitor.h"
#include "ui/copy/ChannelCopyScope.h"
#include "ui/copy/ChannelCopyScopeModel.h"
#include "ui/copy/CopyModule.h"
#include "ui/presets/Preset.h"
#include "ui/presets/PresetGroup.h"
#include "ui/presets/PresetGroupsModel.h"
#include "ui/strip/Channel.h"

#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Kestrune::UI::ChannelCopyMonitor;
using Kestrune::UI::ChannelCopyScope;
using Kestrune::UI::ChannelCopyScopeModel;

namespace {

// A small console: only so many tube blocks; multiband compressors and dynamic equaliser
// bands as `grant` says.
class SmallConsoleLimits : public RecordingConsoleLimits
{
public:
    using RecordingConsoleLimits::allocateLimit;

    // Only tube blocks are counted here; the other overloads stay with the base class and its
    // grant flag. A refusal leaves the counter at 0, so every later request is refused too, until
    // a test sets a new number.
    bool allocateLimit(KestruneCore::IValvora*) override
    {
        calls << "allocateLimit(valvora)";
        if (freeValvoras == 0)
            return false;
        --freeValvoras;
        return true;
    }

    // The source takes the first.
    int freeValvoras = 2;
};

// Real input channels of a small console behind interface strips; the source is the first,
// with its tube block on.
class ChannelCopyMonitorTest : public ConsoleAssemblyFixture
{
protected:
    ChannelCopyMonitorTest()
    {
        // Has to precede the enabling of the source's tube block below, or that block would not be
        // taken from this counter.
        state.limits = &small;
        const char* names[] = {"Vox", "Kick", "Snare", "Hat"};
        for (int i = 0; i < 4; ++i) {
            inputs.at(i)->setName(QString::fromLatin1(names[i]));
            strips.push_back(std::make_unique<UserInterface::Channel>(inputs.at(i)));
        }
        // Takes one of the two free blocks, which leaves exactly one for the targets.
        inputs.at(0)->valvora()->setEnabled(true);
        for (int item = 0; item < ChannelCopyScope::ScopeCount; ++item)
            scope.scope(item)->setSelected(false);
    }
    // The channels hand their tube blocks back to the limits on their way out.
    ~ChannelCopyMonitorTest() override
    {
        // The member small is destroyed before the base class part, so the channels have to go
        // here, while the limits they report to still exist. The null keeps a dangling pointer
        // from the base class.
        delete owner;
        owner = nullptr;
    }

    UserInterface::Channel* strip(int index) const { return strips.at(index).get(); }
    // Adds to the selection and clears nothing, so a test can call it again to widen the scope.
    void select(std::initializer_list<ChannelCopyScope::Scope> items)
    {
        for (ChannelCopyScope::Scope item : items)
            scope.scope(item)->setSelected(true);
    }

    SmallConsoleLimits small;
    // Plain pointers that own nothing; the channels go with owner in the destructor. The base
    // class members used here are ready, because bases are constructed before members.
    std::vector<KestruneCore::IInputChannel*> inputs = listFactory.createInputChannels(&state, nullptr, owner);
    std::vector<std::unique_ptr<UserInterface::Channel>> strips;
    ChannelCopyScopeModel scope;
    ChannelCopyMonitor monitor;
};

TEST_F(ChannelCopyMonitorTest, TargetsWithoutAFreeTubeBlockAreListedInCopyOrder)
{
    select({ChannelCopyScope::Valvora});
    QSignalSpy reached(&monitor, &ChannelCopyMonitor::valvoraLimitReached);

    // The source holds one block of two, so Kick gets the last one and Snare and Hat are refused,
    // in this order.
    for (int target : {1, 2, 3})
        monitor.copy(strip(0), strip(target), &scope);

    EXPECT_TRUE(inputs.at(1)->valvora()->enabled());
    EXPECT_FALSE(inputs.at(2)->valvora()->enabled());
    EXPECT_EQ(monitor.failedValvoras(), (QStringList{"Snare", "Hat"}));
    EXPECT_GE(reached.count(), 2);
    EXPECT_TRUE(monitor.hasFailedValvoras());
    EXPECT_FALSE(monitor.hasFailedMultibandCompressors());
    EXPECT_FALSE(monitor.hasFailedDynamicEqualisers());
}

TEST_F(ChannelCopyMonitorTest, ATargetIsListedOnceHoweverOftenItFails)
{
    small.freeValvoras = 0;
    select({ChannelCopyScope::Valvora});
    QSignalSpy reached(&monitor, &ChannelCopyMonitor::valvoraLimitReached);

    monitor.copy(strip(0), strip(2), &scope);
    monitor.copy(strip(0), strip(2), &scope);

    EXPECT_EQ(monitor.failedValvoras(), QStringList{"Snare"});
    // The second failure adds no name but is still signalled: one entry, two signals.
    EXPECT_EQ(reached.count(), 2);
}

TEST_F(ChannelCopyMonitorTest, EachRefusedBlockGoesToItsOwnListAndSignal)
{
    // The source gets its multiband mode and dynamic band while the limits still grant them. Were
    // grant switched off first, the source itself would be refused and the copy would have nothing
    // to ask for.
    inputs.at(0)->multiBandDynamics()->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
    inputs.at(0)->equaliser()->band(1)->dynamicsEnabledProperty.setValue(true, false,
                                                                        Kestrune::Common::ValueChangeReason::Direct);
    ASSERT_TRUE(inputs.at(0)->equaliser()->band(1)->dynamicsEnabled());
    small.grant = false;
    small.freeValvoras = 0;
    select({ChannelCopyScope::Valvora, ChannelCopyScope::Equaliser, ChannelCopyScope::Dynamics1});
    QSignalSpy valvora(&monitor, &ChannelCopyMonitor::valvoraLimitReached);
    QSignalSpy multiband(&monitor, &ChannelCopyMonitor::multibandCompressorLimitReached);
    QSignalSpy dynamicEq(&monitor, &ChannelCopyMonitor::dynamicEqualiserLimitReached);

    monitor.copy(strip(0), strip(1), &scope);

    EXPECT_EQ(monitor.failedValvoras(), QStringList{"Kick"});
    EXPECT_EQ(monitor.failedMultibandCompressors(), QStringList{"Kick"});
    EXPECT_EQ(monitor.failedDynamicEqualisers(), QStringList{"Kick"});
    EXPECT_EQ(valvora.count(), 1);
    EXPECT_EQ(multiband.count(), 1);
    EXPECT_EQ(dynamicEq.count(), 1);

    // Cleared silently; the lists handed out before are copies.
    const QStringList before = monitor.failedValvoras();
    monitor.clearAllFaults();
    EXPECT_EQ(before, QStringList{"Kick"});
    EXPECT_FALSE(monitor.hasFailedValvoras());
    EXPECT_FALSE(monitor.hasFailedMultibandCompressors());
    EXPECT_FALSE(monitor.hasFailedDynamicEqualisers());
    EXPECT_TRUE(monitor.failedDynamicEqualisers().isEmpty());
    // One signal of each kind came from the copy, 1 + 1 + 1, and clearing has added none.
    EXPECT_EQ(valvora.count() + multiband.count() + dynamicEq.count(), 3);
}

TEST_F(ChannelCopyMonitorTest, ReportsOutsideARunAreIgnored)
{
    QSignalSpy valvora(&monitor, &ChannelCopyMonitor::valvoraLimitReached);
    QSignalSpy multiband(&monitor, &ChannelCopyMonitor::multibandCompressorLimitReached);
    QSignalSpy dynamicEq(&monitor, &ChannelCopyMonitor::dynamicEqualiserLimitReached);
    small.freeValvoras = 0;
    select({ChannelCopyScope::Valvora});
    monitor.copy(strip(0), strip(1), &scope);
    ASSERT_EQ(valvora.count(), 1);

    // The copy has returned, so there is no current target to blame: neither the signal counts nor
    // the lists may move.
    monitor.informValvoraCanNotBeEnabled();
    monitor.informMultibandCompressorModeCanNotBeSetToMultiband();
    monitor.informEqualiserDynamicsCanNotBeEnabled();

    EXPECT_EQ(valvora.count(), 1);
    EXPECT_EQ(multiband.count() + dynamicEq.count(), 0);
    EXPECT_EQ(monitor.failedValvoras(), QStringList{"Kick"});
    EXPECT_TRUE(monitor.failedMultibandCompressors().isEmpty());
}

TEST_F(ChannelCopyMonitorTest, MissingChannelsOrScopesCopyNothing)
{
    select({ChannelCopyScope::Valvora, ChannelCopyScope::ChannelName});
    UserInterface::Channel noCore(nullptr);

    // Each call lacks one thing: the target, the source, the core channel behind a strip, the
    // scope or the preset.
    monitor.copy(strip(0), nullptr, &scope);
    monitor.copy(nullptr, strip(1), &scope);
    monitor.copy(&noCore, strip(1), &scope);
    monitor.copy(strip(0), strip(1), nullptr);
    monitor.copy(strip(0), &noCore, &scope);
    monitor.loadPreset(nullptr, strip(1), &scope);

    // The name was selected, so a copy that ran after all would have turned "Kick" into "Vox". One
    // tube block is still free as well, so a refusal can't be what keeps the target's block off.
    EXPECT_EQ(inputs.at(1)->name(), QStringLiteral("Kick"));
    EXPECT_FALSE(inputs.at(1)->valvora()->enabled());
    EXPECT_EQ(noCore.name(), QString());
    EXPECT_EQ(noCore.asCopyable(), nullptr);
    // The cast makes both sides pointers to the same base class, so the comparison holds even if
    // that base lies at an offset within the channel.
    EXPECT_EQ(strip(0)->asCopyable(), static_cast<Kestrune::Core::ICopyableChannel*>(inputs.at(0)));
}

// A channel preset of the source, stored by the real core preset manager and listed by the
// interface's groups model.
class PresetLoadMonitorTest : public ChannelCopyMonitorTest
{
protected:
    Kestrune::UI::Preset* storeSourcePreset()
    {
        core.create(QStringLiteral("Lead"), QStringLiteral("Vocals"), QString(),
                    Kestrune::Core::PresetCreationScope::ChannelScope, *inputs.at(0));
        // The only preset stored is the first of the first group; null means that no group reached
        // the model.
        return groups.count() ? groups.itemAt(0)->itemAt(0) : nullptr;
    }

    // Declared before core, which takes the addresses of groups and resolver: members are
    // destroyed in reverse, so the manager goes first.
    Kestrune::UI::PresetGroupsModel groups;
    FakeMemberResolver resolver;
    Kestrune::Core::PresetManager core{&groups, std::make_shared<FakePresetRepository>(), settings, &resolver,
                                       registry};
};

TEST_F(PresetLoadMonitorTest, APresetLoadReportsItsTargetLikeACopy)
{
    Kestrune::UI::Preset* lead = storeSourcePreset();
    ASSERT_NE(lead, nullptr);
    select({ChannelCopyScope::Valvora, ChannelCopyScope::ChannelName});
    QSignalSpy reached(&monitor, &ChannelCopyMonitor::valvoraLimitReached);

    // One block is free, so this first load succeeds and uses it up; the next target is refused.
    monitor.loadPreset(lead, strip(1), &scope);
    EXPECT_TRUE(inputs.at(1)->valvora()->enabled());
    EXPECT_EQ(inputs.at(1)->name(), QStringLiteral("Vox"));
    EXPECT_FALSE(monitor.hasFailedValvoras());

    // With the name left selected, the load would rename the target to "Vox", and the list could
    // no longer be told by "Snare".
    scope.scope(ChannelCopyScope::ChannelName)->setSelected(false);
    monitor.loadPreset(lead, strip(2), &scope);
    // Without a scope nothing is loaded, so Hat keeps its name, is not listed and causes no
    // signal.
    monitor.loadPreset(lead, strip(3), nullptr);
    EXPECT_EQ(monitor.failedValvoras(), QStringList{"Snare"});
    EXPECT_EQ(reached.count(), 1);
    EXPECT_EQ(inputs.at(3)->name(), QStringLiteral("Hat"));
}

TEST_F(ChannelCopyMonitorTest, ViewsDeclareTheirOwnMonitorAndCopyThroughIt)
{
    // The types have to be registered before the engine loads text that imports them.
    registerCopyTypes();
    small.freeValvoras = 0;
    QmlTestEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("source"), strip(0));
    engine.rootContext()->setContextProperty(QStringLiteral("picked"), strip(3));
    // The script copies as soon as the item is complete, so the results are ready when load()
    // returns. It keeps the failed names in a property of its own before clearing the monitor, and
    // counts signals through Connections.
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property ChannelCopyMonitor monitor: ChannelCopyMonitor {}
    property ChannelCopyScopeModel copyScope: ChannelCopyScopeModel {}
    property var failed: []
    property int reached: 0
    Connections {
        target: monitor
        function onValvoraLimitReached() { reached += 1 }
    }
    Component.onCompleted: {
        for (var item, i = 0; (item = copyScope.itemAt(i)); ++i)
            item.selected = false
        copyScope.scope(ChannelCopyScope.Valvora).selected = true
        monitor.copy(source, picked, copyScope)
        if (monitor.hasFailedValvoras())
            failed = monitor.failedValvoras()
        monitor.clearAllFaults()
    }
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("failed").toStringList(), QStringList{"Hat"});
    EXPECT_EQ(root->property("reached").toInt(), 1);
}

} // namespace
