/*
 * Checks how gangs get their colours and how channels and graphic-EQ items join and leave them
 * through the interface's gang handles. A handle is an object the caller owns, separate from the
 * core gang it points to, so it can outlive that gang and then reports id 0 and a transparent
 * colour. Membership is read from both ends, from the gang with contains() and from the item with
 * its gang id, since the return value of remove() does not tell whether the item left.
 */
#include "tests/ui/strip/StripGangFixture.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Gang.h"
#include "ui/strip/GangColorProvider.h"
#include "ui/strip/GangManager.h"
#include "ui/strip/GraphicEqItem.h"

#include <gtest/gtest.h>

#include <memory>

using UserInterface::Channel;
using UserInterface::GangColorProvider;
using UserInterface::IGang;

namespace {

// Both ends are included, so tableColors(0, 18) gives 19 colours and leaves index 19 free.
QStringList tableColors(int first, int last)
{
    QStringList colors;
    for (int index = first; index <= last; ++index)
        colors << GangColorProvider::colorAt(index);
    return colors;
}

TEST(GangColorProviderTest, PicksTheNextFreeColourButStopsWhereTheTableWraps)
{
    // One provider serves every step and remembers its last index, so the order of the steps
    // matters. The search starts at that index: step four goes from 2 past the used colours to 19,
    // and step five starts at 19, finds it used and wraps to 0.
    GangColorProvider provider;
    EXPECT_EQ(GangColorProvider::colorAt(19), QStringLiteral("#cfe"));

    const struct
    {
        QStringList inUse;
        const char* color;
        quint16 index;
    } steps[] = {
        {{}, "#ff8a8a", 0},
        {{"#ff8a8a", "#ade96d"}, "#d68100", 2},
        // Case matters: an upper-case spelling is another colour.
        {{"#D68100"}, "#d68100", 2},
        {tableColors(0, 18), "#cfe", 19},
        {tableColors(0, 19), "#ff8a8a", 0},
        {tableColors(0, 17), "#ffbb3d", 18},
        // From 18 with 18 and 19 taken the search ends at the start, taken or not.
        {tableColors(0, 1) + tableColors(3, 19), "#ff8a8a", 0},
        {{}, "#ff8a8a", 0},
    };
    // Both the colour and the index are checked because the index is where the next step begins.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.inUse.join(',').toStdString());
        EXPECT_EQ(provider.getColorForNewGang(step.inUse), QLatin1String(step.color));
        EXPECT_EQ(provider.index(), step.index);
    }
}

// Puts the interface's gang manager over the fixture's core manager, so tests can create gangs on
// either side.
class GangFacadeTest : public StripGangFixture
{
protected:
    // This form of shared_ptr points at the fixture's manager without owning it, so destroying the
    // pointer does not delete a member that the fixture destroys itself.
    std::shared_ptr<KestruneCore::IGangManager> coreManager{std::shared_ptr<void>(), &manager};
    // Declared before the gang manager, so it exists when that is built and is destroyed after it.
    QObject parent;
    UserInterface::GangManager gangs{coreManager, &parent};

    // Wraps the input in a new facade at every call, so a test keeps the pointer it was given and
    // does not ask again for the same index.
    Channel* strip(std::size_t index) { return new Channel(input(index), owner); }
};

TEST_F(GangFacadeTest, NewGangsTakeAFreeColourOfTheirOwnKind)
{
    // The first gang is still alive when the second asks for a colour, so the second gets the next
    // one in the table.
    std::unique_ptr<IGang> first(gangs.createChannelGang());
    std::unique_ptr<IGang> second(gangs.createChannelGang());
    EXPECT_EQ(first->gangColor(), QColor(QStringLiteral("#ff8a8a")));
    EXPECT_EQ(second->gangColor(), QColor(QStringLiteral("#ade96d")));
    EXPECT_NE(first->id(), 0u);
    EXPECT_FALSE(*first == *second);
    // With no Qt parent to delete the handle, the caller owns it, hence the unique_ptr.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(gangs.existingChannelGangColors(), (QStringList{"#ff8a8a", "#ade96d"}));

    // Channel colours do not count for graphic-EQ gangs; two of one colour count once.
    std::unique_ptr<IGang> equaliserGang(gangs.createGEQGang());
    EXPECT_EQ(equaliserGang->gangColor(), QColor(QStringLiteral("#ff8a8a")));
    // Made directly in the core with a colour already in use, which gives two graphic-EQ gangs but
    // one entry in the list.
    manager.createGangForGraphicEqualiser(QStringLiteral("#ff8a8a"));
    EXPECT_EQ(gangs.existingGEQGangColors(), QStringList{"#ff8a8a"});
    EXPECT_EQ(gangs.colorProvider()->parent(), &parent);

    // Empty gangs go on validation; their handles then read as gone.
    gangs.validateGangs();
    EXPECT_EQ(first->id(), 0u);
    EXPECT_EQ(first->gangColor(), QColor(Qt::transparent));
    EXPECT_TRUE(gangs.existingChannelGangColors().isEmpty());
}

TEST_F(GangFacadeTest, AGangWhoseRecordWasNotMadeIsGoneFromTheStart)
{
    // The factory still returns a handle when the record cannot be made, so a null check is not
    // enough; an id of 0 marks the failure.
    repository->failCreate = true;
    std::unique_ptr<IGang> gang(gangs.createChannelGang());
    ASSERT_NE(gang, nullptr);
    EXPECT_EQ(gang->id(), 0u);
    EXPECT_EQ(gang->gangColor(), QColor(Qt::transparent));
    Channel* channel = strip(0);
    EXPECT_FALSE(gang->add(channel));
    EXPECT_FALSE(channel->belongsToGang());
    // An item in no gang is no member of a gang that has gone.
    EXPECT_FALSE(gang->contains(channel));
}

TEST_F(GangFacadeTest, AChannelGangTakesChannelsOnlyAndAtMostTen)
{
    std::unique_ptr<IGang> gang(gangs.createChannelGang());
    std::unique_ptr<IGang> equaliserGang(gangs.createGEQGang());
    std::vector<Channel*> channels;
    // Eleven channels, one more than a gang takes, so the last add below must be refused.
    for (std::size_t index = 0; index < 11; ++index)
        channels.push_back(strip(index));
    UserInterface::GraphicEqItem* equaliser = equaliserItem(0);

    // Wrong kind and null are refused first. The ten adds that follow still succeed, which shows
    // that a refused item uses up no place.
    EXPECT_FALSE(gang->add(equaliser));
    EXPECT_FALSE(equaliserGang->add(channels[0]));
    EXPECT_FALSE(gang->add(nullptr));
    for (std::size_t index = 0; index < 10; ++index)
        EXPECT_TRUE(gang->add(channels[index])) << index;
    EXPECT_FALSE(gang->add(channels[10]));
    EXPECT_FALSE(channels[10]->belongsToGang());
    EXPECT_TRUE(gang->contains(channels[3]));
    EXPECT_FALSE(gang->contains(channels[10]));
    EXPECT_FALSE(gang->contains(equaliser));
    EXPECT_FALSE(equaliserGang->contains(channels[3]));

    // Removing answers false but the member leaves.
    EXPECT_FALSE(gang->remove(channels[3]));
    EXPECT_FALSE(channels[3]->belongsToGang());
    EXPECT_FALSE(gang->contains(channels[3]));
}

TEST_F(GangFacadeTest, RemovingAnItemOfAnotherGangLeavesItWhereItIs)
{
    std::unique_ptr<IGang> gang(gangs.createChannelGang());
    std::unique_ptr<IGang> other(gangs.createChannelGang());
    Channel* first = strip(0);
    Channel* second = strip(1);
    Channel* stranger = strip(2);
    ASSERT_TRUE(gang->add(first));
    ASSERT_TRUE(gang->add(second));
    ASSERT_TRUE(other->add(stranger));

    // remove() answers false for a member too, so the stranger's gang id is what shows that it
    // stayed.
    EXPECT_FALSE(gang->remove(stranger));
    EXPECT_EQ(stranger->gangId(), other->id());

    // The last member leaving ends the gang.
    gang->remove(first);
    gang->remove(second);
    EXPECT_EQ(gang->id(), 0u);
    EXPECT_EQ(gang->gangColor(), QColor(Qt::transparent));
    EXPECT_FALSE(gang->contains(first));
}

TEST_F(GangFacadeTest, AGraphicEqGangAddsAndRemovesItsItems)
{
    std::unique_ptr<IGang> gang(gangs.createGEQGang());
    std::unique_ptr<IGang> other(gangs.createGEQGang());
    UserInterface::GraphicEqItem* first = equaliserItem(0);
    UserInterface::GraphicEqItem* second = equaliserItem(1);
    UserInterface::GraphicEqItem* stranger = equaliserItem(2);
    EXPECT_TRUE(gang->add(first));
    EXPECT_TRUE(gang->add(second));
    EXPECT_TRUE(other->add(stranger));
    EXPECT_TRUE(gang->contains(first));
    EXPECT_FALSE(gang->contains(stranger));
    EXPECT_EQ(first->gangColor(), gang->gangColor());

    EXPECT_FALSE(gang->remove(stranger));
    EXPECT_EQ(stranger->gangId(), other->id());
    // The answer is false on the first removal, which works, and on the second, when the item is
    // already out. belongsToGang() tells the two states apart.
    EXPECT_FALSE(gang->remove(first));
    EXPECT_FALSE(first->belongsToGang());
    EXPECT_FALSE(gang->remove(first));
}

} // namespace
