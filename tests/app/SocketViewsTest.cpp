/*
 * Drives the socket tiles, the rotary columns for senders and receivers and the card listing in
 * QML scenes, and checks what they show and what they write. Several tests put small QML objects
 * in place of sender sockets: sender() writes one as text, senderColumn() writes the column over
 * them, and the scene made of both is read through indicatorIn() and worked through turn() and
 * pressRotary(). Those two act on the rotary's binding object, without any mouse event. Other
 * tests use channels of the root object. The last one follows a gain turn from a routed column to
 * the core sockets and the engine message.
 */
#include "core/io/ISenderSocket.h"
#include "engine/protocol/ConsoleMessage.h"
#include "tests/support/ui/ConsoleRootFixture.h"
#include "tests/support/ui/ItemSearch.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/Card.h"
#include "ui/io/CardModel.h"
#include "ui/io/IODeviceModel.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SenderSocketModel.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingModel.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Output.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A null object gives an invalid QColor, which differs from every valid colour, so a missing item
// fails the comparison instead of crashing the test.
QColor colourOf(const QObject* object, const char* property = "color")
{
    return object ? object->property(property).value<QColor>() : QColor();
}

// The indicator loaded into one slot (1 to 4) of a rotary column, or nullptr.
QQuickItem* indicatorIn(QQuickItem* column, int slot)
{
    // Slot 3, for example, is looked up as rotaryLoader3. A null column, a missing loader and a
    // loader that has loaded nothing all end as nullptr.
    QQuickItem* loader = column ? findItem(column, QStringLiteral("rotaryLoader%1").arg(slot)) : nullptr;
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

// The answer "none" means that the slot holds no item at all. It is not the same as
// "emptyIndicator", the name of an item that is loaded to fill an unused slot.
QString indicatorKind(QQuickItem* column, int slot)
{
    QQuickItem* indicator = indicatorIn(column, slot);
    return indicator ? indicator->objectName() : QStringLiteral("none");
}

// Rotary input enters an indicator through this child object, which is why turn() and
// pressRotary() both start here.
QObject* bindingOf(QQuickItem* indicator)
{
    return indicator ? indicator->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding")) : nullptr;
}

// What the side rotary of the work surface does.
void turn(QQuickItem* indicator, int steps)
{
    // A failed ASSERT returns from this helper only, not from the test that called it: the failure
    // is recorded and the caller goes on with its next check.
    QObject* binding = bindingOf(indicator);
    ASSERT_NE(binding, nullptr);
    QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, steps));
}

// One press and release, which the tests count as a single toggle. The release is needed as well,
// or the next call would find the property already true and change nothing.
void pressRotary(QQuickItem* indicator)
{
    QObject* binding = bindingOf(indicator);
    ASSERT_NE(binding, nullptr);
    binding->setProperty("pressed", true);
    binding->setProperty("pressed", false);
}

// A null indicator gives an empty string, which matches none of the expected texts. The gain
// rotary shows its pad state in the second prefix, so that test passes "secondaryPrefixText".
QString prefixOf(QQuickItem* indicator, const char* which = "primaryPrefixText")
{
    return indicator ? indicator->property(which).toString() : QString();
}

// A stand-in of a receiver's sender proxy in test QML (and of that receiver, as <id>In): every preamp property, those named in
// `has` present ("Gain", "PhantomPower", ...), and the values given ("gain: 10\n") in place of
// the defaults.
QByteArray sender(const char* id, const QByteArray& has, const QByteArray& values = {})
{
    const QList<QByteArray> given = values.split('\n');
    // Looks a name up in the given lines. The colon is part of the match and the name must start
    // the line, so for gain the line "gain: 10" gives "10", while a longer name that merely begins
    // alike is not taken. If a name is given twice the first line wins, and if it is not given the
    // fallback is used.
    auto value = [&given](const QByteArray& name, const QByteArray& fallback) {
        for (const QByteArray& line : given) {
            if (line.startsWith(name + ":"))
                return line.mid(name.size() + 1).trimmed();
        }
        return fallback;
    };
    // Whole words are compared, and an empty `has` leaves one empty entry that matches no
    // property, so every flag is then false.
    const QList<QByteArray> present = has.split(' ');
    QByteArray text = QByteArray("QtObject { id: ") + id + "\n";
    for (const char* property : {"Gain", "Trim", "PhantomPower", "Pad", "MicLineInSwitch", "Frequency"})
        text += QByteArray("property bool has") + property + "Property: " + (present.contains(property) ? "true" : "false")
                + "\n";
    // Type, name and default of each value. They are all declared whatever `has` says, so the
    // column can still write a value whose flag is false, as happens with the pad of the centre
    // leg in the gain test.
    const std::pair<const char*, const char*> preamp[] = {
        {"real gain", "0"},           {"real trim", "0"},
        {"bool phantomPower", "false"}, {"bool pad", "false"},
        {"bool socketSwitchedToMic", "false"}, {"int frequency", "1000"},
        {"int socketType", "SocketType.LocalAnalogInput"}};
    for (const auto& [declaration, fallback] : preamp) {
        // The name is the last word of the declaration: "bool pad" gives "pad", which is looked up
        // in the given values and becomes false if it is not there.
        const QByteArray name = QByteArray(declaration).split(' ').last();
        text += QByteArray("property ") + declaration + ": " + value(name, fallback) + "\n";
    }
    // The receiver it feeds, whose proxy it stands for.
    return text + "}\nQtObject { id: " + id + "In; property var senderSocket: " + id + " }\n";
}

// A column of sender rotaries over the stand-ins "left", "right" and "centre" (as many as the
// legs given), with the given further settings.
QByteArray senderColumn(const QByteArray& legs, const QByteArray& settings = {})
{
    // The tests find the column by its fixed object name. The legs are the ids of the receivers,
    // so "leftIn" and not "left": the sender is reached through the receiver's senderSocket. The
    // settings are inserted as they stand and have to be valid QML lines.
    return "SenderSocketRotaries { objectName: \"column\"; width: 128; height: 512\n"
           "routingViewActive: true\nsenderSockets: [" + legs + "]\n" + settings + "}\n";
}

// Adds lookups of the console's own local sockets to the fixture. Both return nullptr when nothing
// matches, so a caller has to check the result before using it.
class SocketViewsTest : public ConsoleRootFixture
{
protected:
    UserInterface::Port* localPort() const
    {
        // Takes the first port of the local type, whatever its row. The last test checks
        // separately that this is row 1, because its QML addresses the port by row.
        UserInterface::PortModel* ports = root().ioModel->ports();
        for (int row = 0; row < ports->count(); ++row) {
            if (ports->portAt(row)->portType() == UserInterface::Port::PortLocal)
                return ports->portAt(row);
        }
        return nullptr;
    }

    // The local microphone input of that number.
    UserInterface::SenderSocket* localInput(int number) const
    {
        UserInterface::Port* port = localPort();
        if (!port)
            return nullptr;
        // Needs a first device with a first card on the local port. Only that card is searched, so
        // a number found on another card gives nullptr.
        UserInterface::Card* card = port->devices()->deviceAt(0)->cards()->itemAt(0);
        UserInterface::SenderSocketModel* sockets = card->senderSocketModel();
        for (int row = 0; row < sockets->rowCount(); ++row) {
            // A row with another type of item comes back null from the cast and is passed over.
            // The match is on the socket's own number, not on its row.
            auto* socket = qobject_cast<UserInterface::SenderSocket*>(sockets->itemAt(row));
            if (socket && socket->number() == number)
                return socket;
        }
        return nullptr;
    }
};

TEST_F(SocketViewsTest, SocketTileShowsNameConformanceSafeBorderAndReportsEveryClickOnce)
{
    // The counter is a property of the scene itself, so the test can read it from the window after
    // the clicks.
    auto scene = this->scene(R"(
        property int selections: 0
        IOSocketDelegate {
            objectName: "tile"
            width: 120; height: 120
            socketText: "Mic 5"
            color: colors.menuButtonOn
            meterModel: channels.at(0).inputSockets.leftSocket.meter
            onSocketSelected: selections++
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* tile = scene->item("tile");
    QQuickItem* name = scene->item("socketName");
    QQuickItem* background = scene->item("socketBackground");
    QQuickItem* meter = scene->item("socketMeter");
    ASSERT_TRUE(tile && name && background && meter);

    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Mic 5"));
    EXPECT_EQ(colourOf(name), ConsoleColors::instance()->lightText());
    // Only this flag changes between the two colour checks, so the red name comes from the card
    // not conforming to the hardware.
    tile->setProperty("cardConformsToHardware", false);
    EXPECT_EQ(colourOf(name), QColor("red"));

    // The border is a grouped property, which is read as an object with a colour of its own.
    const QColor border = background->property("border").value<QObject*>()->property("color").value<QColor>();
    EXPECT_EQ(border, ConsoleColors::instance()->menuButtonOn()) << "without safe, the border is the tile's colour";
    tile->setProperty("safeEnabled", true);
    EXPECT_EQ(background->property("border").value<QObject*>()->property("color").value<QColor>(),
              ConsoleColors::instance()->safe());

    // Compares pointers: the meter must be given the very model set on the tile, not one like it.
    EXPECT_EQ(meter->property("model").value<QObject*>(),
              root().channels->at(0)->inputSockets()->leftSocket()->meter());

    // A click on the name and one on the meter: each selects once.
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(name));
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, ControlScene::centreOf(meter));
    // A click handled both by the tile and by a child of it would push the count above 2, and one
    // swallowed by a child would leave it below.
    EXPECT_EQ(scene->window()->property("selections").toInt(), 2);
}

// Slot 1 shows gain if the sender has it, otherwise trim. Slot 2 holds phantom power or frequency,
// slot 3 the insert's trim next to a gain, and slot 4 the mic/line switch. With an insert but no
// gain the trim moves up to slot 1, and slot 3 stays empty.
TEST_F(SocketViewsTest, SenderColumnChoosesItsIndicatorsByWhatTheSenderHas)
{
    struct Case
    {
        const char* has;
        bool insert;
        const char* kinds[4];
    };
    // The second row fills slot 3, as gain and an insert come together. In the fourth the sender
    // has none of the properties, yet the insert alone puts a trim in slot 1; the fifth has no
    // insert either, and all four slots are empty. The last shows that slot 2 does not depend on
    // slot 1.
    const Case cases[] = {
        {"Gain PhantomPower MicLineInSwitch", false, {"gainIndicator", "phantomIndicator", "emptyIndicator", "micLineIndicator"}},
        {"Gain Frequency", true, {"gainIndicator", "frequencyIndicator", "trimIndicator", "emptyIndicator"}},
        {"Trim", false, {"trimIndicator", "emptyIndicator", "emptyIndicator", "emptyIndicator"}},
        {"", true, {"trimIndicator", "emptyIndicator", "emptyIndicator", "emptyIndicator"}},
        {"", false, {"emptyIndicator", "emptyIndicator", "emptyIndicator", "emptyIndicator"}},
        {"PhantomPower Frequency", false, {"emptyIndicator", "phantomIndicator", "emptyIndicator", "emptyIndicator"}},
    };
    for (const Case& entry : cases) {
        // Names the failing row, as all rows run through the same checks.
        SCOPED_TRACE(std::string(entry.has) + (entry.insert ? " with insert" : ""));
        const QByteArray body = sender("left", entry.has)
                                + senderColumn("leftIn",
                                               entry.insert ? "insertObject: channels.at(0).preInsert" : "");
        auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
        ASSERT_TRUE(scene->isReady());
        QQuickItem* column = scene->item("column");
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(indicatorKind(column, slot), QString::fromLatin1(entry.kinds[slot - 1])) << "slot " << slot;
    }
}

TEST_F(SocketViewsTest, InternalSenderTakesNoReturnTrimOfTheInsert)
{
    // A gain together with an insert puts a trim in slot 3 in the "Gain Frequency" case above.
    // Here the sender's type is Internal, and that slot has to stay empty while the gain keeps
    // slot 1.
    const QByteArray body = sender("left", "Gain", "socketType: SocketType.Internal\n")
                            + senderColumn("leftIn",
                                           "insertObject: channels.at(0).preInsert");
    auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    EXPECT_EQ(indicatorKind(column, 1), QStringLiteral("gainIndicator"));
    EXPECT_EQ(indicatorKind(column, 3), QStringLiteral("emptyIndicator"));
}

TEST_F(SocketViewsTest, GainTurnOffTheLeftInputAddsHalfADecibelAStepToEveryLegWithGain)
{
    // The legs start at 10, 3 and 7, so each possible result can be told apart. The centre leg has
    // a gain value but not the flag for it, and only the left one has the flag for the pad.
    const QByteArray body = sender("left", "Gain Pad", "gain: 10\n") + sender("right", "Gain", "gain: 3\n")
                            + sender("centre", "", "gain: 7\n")
                            + senderColumn("leftIn, "
                                           "rightIn, "
                                           "centreIn");
    auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    QQuickItem* gain = indicatorIn(column, 1);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->property("primaryHintText").toString(), QStringLiteral("Gain"));
    EXPECT_EQ(colourOf(gain), ConsoleColors::instance()->inputBlockLed());
    EXPECT_TRUE(gain->property("active").toBool());

    // Four steps of 0.5 take the left leg from 10 to 12. The right leg starts at 3 and must also
    // end at 12, not at 5: it is given the left leg's new value instead of adding the steps to its
    // own.
    turn(gain, 4);
    EXPECT_DOUBLE_EQ(gain->property("primaryValue").toDouble(), 12.0);
    // The right leg follows; the centre one has no gain and keeps its own.
    QObject* right = column->property("senderSocketRight").value<QObject*>();
    QObject* centre = column->property("senderSocketCenter").value<QObject*>();
    ASSERT_TRUE(right && centre);
    EXPECT_DOUBLE_EQ(right->property("gain").toDouble(), 12.0);
    EXPECT_DOUBLE_EQ(centre->property("gain").toDouble(), 7.0);

    // The pad of every leg follows the left one's.
    EXPECT_EQ(prefixOf(gain, "secondaryPrefixText"), QStringLiteral("Pad Off"));
    EXPECT_EQ(gain->property("secondaryHintText").toString(), QStringLiteral("Click to enable"));
    // One press switches the left pad on and hands that value to the other two legs, even though
    // neither has the Pad flag. The prefix names the present state, while the hint names what the
    // next press would do.
    pressRotary(gain);
    QObject* left = column->property("senderSocket").value<QObject*>();
    EXPECT_TRUE(left->property("pad").toBool());
    EXPECT_TRUE(right->property("pad").toBool());
    EXPECT_TRUE(centre->property("pad").toBool());
    EXPECT_EQ(prefixOf(gain, "secondaryPrefixText"), QStringLiteral("Pad On"));
    EXPECT_EQ(gain->property("secondaryHintText").toString(), QStringLiteral("Click to disable"));
    pressRotary(gain);
    EXPECT_FALSE(right->property("pad").toBool());

    // Away from the routing view the rotary rests.
    column->setProperty("routingViewActive", false);
    // Read from the same item as before: the gain indicator is not replaced, it only turns
    // inactive.
    EXPECT_FALSE(gain->property("active").toBool());
}

// The change is the steps times a fortieth of the frequency before the turn, rounded to whole
// hertz. One step adds 25 to 1000; at 20 it is 0.5, rounded to 1; at 60 one step down is -1.5,
// rounded to -1, which gives 59. Two steps down from 1000 are taken as one change of -50. Taken
// singly they would pass 975, lose 24 more and end at 951.
TEST_F(SocketViewsTest, FrequencyStepsByAFortiethOfTheFrequencyWithHalvesRoundedUp)
{
    struct Case
    {
        int from;
        int steps;
        int to;
    };
    // -1.5 rounds up to -1.
    const Case cases[] = {{1000, 1, 1025}, {20, 1, 21}, {1000, -2, 950}, {60, -1, 59}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.from);
        const QByteArray frequency = "frequency: " + QByteArray::number(entry.from) + "\n";
        // The right leg starts at 5 in every case, far from the expected values, so its result can
        // only have come from the left leg.
        const QByteArray body = sender("left", "Frequency", frequency) + sender("right", "Frequency", "frequency: 5\n")
                                + senderColumn("leftIn, "
                                               "rightIn");
        auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
        ASSERT_TRUE(scene->isReady());
        QQuickItem* column = scene->item("column");
        QQuickItem* indicator = indicatorIn(column, 2);
        ASSERT_EQ(indicatorKind(column, 2), QStringLiteral("frequencyIndicator"));
        EXPECT_EQ(indicator->property("primarySuffixText").toString(), QStringLiteral("Hz"));
        EXPECT_EQ(indicator->property("primaryValuePrecision").toInt(), 0);
        turn(indicator, entry.steps);
        EXPECT_EQ(column->property("senderSocket").value<QObject*>()->property("frequency").toInt(), entry.to);
        EXPECT_EQ(column->property("senderSocketRight").value<QObject*>()->property("frequency").toInt(), entry.to);
        EXPECT_EQ(indicator->property("primaryValue").toInt(), entry.to);
    }
}

TEST_F(SocketViewsTest, PhantomReadsOnWhenAnyLegHasItAndAPressTogglesEveryLeg)
{
    // The left leg is off and the right one on, so the "On" expected below shows that a single leg
    // is enough for the display.
    const QByteArray body = sender("left", "Gain PhantomPower") + sender("right", "Gain PhantomPower", "phantomPower: true\n")
                            + senderColumn("leftIn, "
                                           "rightIn");
    auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    QQuickItem* phantom = indicatorIn(column, 2);
    ASSERT_EQ(indicatorKind(column, 2), QStringLiteral("phantomIndicator"));
    EXPECT_EQ(prefixOf(phantom), QStringLiteral("On"));
    EXPECT_EQ(phantom->property("primaryHintText").toString(), QStringLiteral("+48V Phantom"));
    EXPECT_EQ(colourOf(phantom), ConsoleColors::instance()->secondSocketRotary());

    // The press inverts the left sender's value and writes the result to both legs. The left one
    // was off, so both are on afterwards; inverting the displayed "On" would have switched both
    // off. The second press then does switch both off.
    pressRotary(phantom);
    QObject* left = column->property("senderSocket").value<QObject*>();
    QObject* right = column->property("senderSocketRight").value<QObject*>();
    EXPECT_TRUE(left->property("phantomPower").toBool());
    EXPECT_TRUE(right->property("phantomPower").toBool());
    pressRotary(phantom);
    EXPECT_FALSE(right->property("phantomPower").toBool());
    EXPECT_EQ(prefixOf(phantom), QStringLiteral("Off"));
}

TEST_F(SocketViewsTest, TrimAndMicLineFollowTheLeftSenderOnEveryLeg)
{
    // The legs start apart, with trim 1 against 0 and line against mic, so the checks below show
    // which leg decides.
    const QByteArray body = sender("left", "Trim MicLineInSwitch", "trim: 1\n")
                            + sender("right", "Trim MicLineInSwitch", "socketSwitchedToMic: true\n")
                            + senderColumn("leftIn, "
                                           "rightIn");
    auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    QObject* left = column->property("senderSocket").value<QObject*>();
    QObject* right = column->property("senderSocketRight").value<QObject*>();

    QQuickItem* trim = indicatorIn(column, 1);
    ASSERT_EQ(indicatorKind(column, 1), QStringLiteral("trimIndicator"));
    EXPECT_EQ(trim->property("primaryHintText").toString(), QStringLiteral("Trim"));
    // One step is 0.2, so five take the left trim from 1 to 2. The right one starts at 0 and gets
    // 2 as well, not the 1 it would reach with steps of its own.
    turn(trim, 5);
    EXPECT_DOUBLE_EQ(left->property("trim").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(right->property("trim").toDouble(), 2.0);

    QQuickItem* micLine = indicatorIn(column, 4);
    ASSERT_EQ(indicatorKind(column, 4), QStringLiteral("micLineIndicator"));
    // Unlike phantom power, this display follows the left sender alone: the right one is already
    // on mic, yet the prefix reads "Line In". The press puts the left one on mic and gives the
    // right one the same value, which it already had.
    EXPECT_EQ(prefixOf(micLine), QStringLiteral("Line In"));
    EXPECT_EQ(micLine->property("primaryHintText").toString(), QStringLiteral("Switch to Mic"));
    pressRotary(micLine);
    EXPECT_TRUE(left->property("socketSwitchedToMic").toBool());
    EXPECT_TRUE(right->property("socketSwitchedToMic").toBool());
    EXPECT_EQ(prefixOf(micLine), QStringLiteral("Mic"));
    EXPECT_EQ(micLine->property("primaryHintText").toString(), QStringLiteral("Switch to Line In"));
}

TEST_F(SocketViewsTest, TrimOfAnExternalSenderWithoutTrimMovesTheInsertReturnTrim)
{
    UserInterface::Insert* insert = root().channels->at(1)->preProcessingInsert();
    ASSERT_NE(insert, nullptr);
    // Kept because the insert belongs to a channel of the root object, whose trim is put back at
    // the end.
    const float before = insert->returnTrim();
    // An empty `has` leaves the sender without a trim of its own, so the insert's return trim
    // takes slot 1. The type stays at the default LocalAnalogInput, unlike in the test with an
    // internal sender.
    const QByteArray body = sender("left", "") + senderColumn("leftIn",
                                                              "insertObject: channels.at(1).preInsert");
    auto scene = this->scene("Item { anchors.fill: parent\n" + body + "}");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* trim = indicatorIn(scene->item("column"), 1);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->property("primaryHintText").toString(), QStringLiteral("Return Trim"));
    turn(trim, 5);
    // Five steps of 0.2 add 1.0 to the insert, and the rotary then shows the insert's value.
    EXPECT_FLOAT_EQ(insert->returnTrim(), before + 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(trim->property("primaryValue").toDouble()), before + 1.0f);
    insert->setReturnTrim(before);
}

TEST_F(SocketViewsTest, WithNoRoutedSenderEverySlotIsEmptyAlsoWithAnInsert)
{
    // The real receivers of an unrouted channel: their proxies have no target.
    auto scene = this->scene(R"(
        SenderSocketRotaries {
            objectName: "column"
            width: 128; height: 512
            routingViewActive: true
            audioReceiverObject: channels.at(2).inputSockets
            insertObject: channels.at(2).preInsert
            senderSockets: [channels.at(2).inputSockets.leftSocket, channels.at(2).inputSockets.rightSocket]
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    // The column does have a sender object, so the empty slots below come from a proxy without a
    // target and not from a missing object.
    EXPECT_NE(column->property("senderSocket").value<QObject*>(), nullptr) << "the proxy is there";
    // The indicators must be inactive even though routingViewActive is true, and the insert must
    // not bring a trim into slot 1 as it does for a routed sender without gain.
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(indicatorKind(column, slot), QStringLiteral("emptyIndicator")) << "slot " << slot;
        EXPECT_FALSE(indicatorIn(column, slot)->property("active").toBool());
    }
}

TEST_F(SocketViewsTest, ReceiverColumnTrimsTheInsertSendOrTheDirectOut)
{
    UserInterface::Channel* channel = root().channels->at(3);
    UserInterface::Insert* insert = channel->preProcessingInsert();
    UserInterface::Output* output = channel->output();
    ASSERT_TRUE(insert && output);
    // Both trims are kept, as the base for the comparisons and to be put back at the end.
    const float sendTrim = insert->sendTrim();
    const float outputTrim = output->trim();

    auto scene = this->scene(R"(
        ReceiverSocketRotaries {
            objectName: "column"
            width: 128; height: 512
            routingViewActive: true
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    // With neither an insert nor a direct out the slot holds no item at all, whereas the sender
    // column fills an unused slot with an emptyIndicator.
    EXPECT_EQ(indicatorKind(column, 1), QStringLiteral("none"));

    column->setProperty("directOutObject", QVariant::fromValue<QObject*>(output));
    QQuickItem* directOut = indicatorIn(column, 1);
    ASSERT_EQ(indicatorKind(column, 1), QStringLiteral("directOutTrimIndicator"));
    EXPECT_EQ(directOut->property("primaryHintText").toString(), QStringLiteral("Direct Out Trim"));
    EXPECT_TRUE(directOut->property("active").toBool());
    // Five steps of 0.2 raise the trim by 1.0. The test has not set routingSupportsTrim yet, so
    // the direct out trim moves without it.
    turn(directOut, 5);
    EXPECT_FLOAT_EQ(output->trim(), outputTrim + 1.0f);

    // An insert wins; its send trim moves only while the route supports trim.
    column->setProperty("insertObject", QVariant::fromValue<QObject*>(insert));
    // Looked up again because setting the insert changes what the slot loads; the pointer to the
    // direct out indicator must not be used from here on.
    QQuickItem* send = indicatorIn(column, 1);
    ASSERT_EQ(indicatorKind(column, 1), QStringLiteral("sendTrimIndicator"));
    EXPECT_EQ(send->property("primaryHintText").toString(), QStringLiteral("Send Trim"));
    EXPECT_FALSE(send->property("active").toBool());
    // Turned while inactive, so these five steps have to be lost. Were they merely held back, the
    // turn by -5 below would cancel them, and the trim would end at its old value instead of 1.0
    // under it.
    turn(send, 5);
    EXPECT_FLOAT_EQ(insert->sendTrim(), sendTrim);
    column->setProperty("routingSupportsTrim", true);
    EXPECT_TRUE(send->property("active").toBool());
    turn(send, -5);
    EXPECT_FLOAT_EQ(insert->sendTrim(), sendTrim - 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(send->property("primaryValue").toDouble()), sendTrim - 1.0f);

    insert->setSendTrim(sendTrim);
    output->setTrim(outputTrim);
}

// The whole road: the routing manager routes a stereo channel's inputs to local microphone
// inputs 5 and 6, the sender column's gain rotary reaches both core senders and the engine
// message, and the card listing colours the tile of input 5.
TEST_F(SocketViewsTest, GainTurnOverRoutedLocalInputsReachesTheCoreAndTheEngineAndTheListingShowsTheRoute)
{
    UserInterface::Channel* channel = root().channels->at(4);
    // Both the left and the right input are routed below, so the channel is made stereo first. It
    // is set back at the end.
    channel->setStereo(true);
    UserInterface::AudioReceiver* inputs = channel->inputSockets();
    UserInterface::SenderSocket* mic5 = localInput(5);
    UserInterface::SenderSocket* mic6 = localInput(6);
    ASSERT_TRUE(inputs && mic5 && mic6);
    // The column offers a gain rotary only for a sender that has gain, so the check of slot 1
    // further down rests on this.
    ASSERT_TRUE(mic5->hasGainProperty());

    // The column and the listing are given the same two receivers, so one route shows in both. The
    // ripple object carries an object name because the test later fetches it through the window to
    // change its list.
    auto scene = this->scene(R"(
        property var inputs: channels.at(4).inputSockets
        property var localDevice: ioModel.ports.portAt(1).devices.deviceAt(0)
        RippleRouteData { id: ripple; objectName: "ripple" }
        SenderSocketRotaries {
            objectName: "column"
            width: 128; height: 512
            routingViewActive: true
            audioReceiverObject: inputs
            senderSockets: [inputs.leftSocket, inputs.rightSocket]
        }
        CardListing {
            objectName: "listing"
            x: 140; width: 640; height: 580
            cardModel: localDevice.cards
            routeSelectionMode: RouteSelection.SelectSender
            channelSockets: [inputs.leftSocket, inputs.rightSocket]
            rippleRouteData: ripple
        }
    )", QSize(800, 600));
    ASSERT_TRUE(scene->isReady());
    // The QML above takes the local device by row, while localInput() looks for the port by its
    // type. Only if both mean the same port do the listed tile and mic5 belong to the same socket.
    ASSERT_EQ(localPort(), root().ioModel->ports()->portAt(1)) << "the local port is the second row";

    // The tile of input 5 (the fifth of the first card).
    QQuickItem* listing = scene->item("listing");
    const QList<QQuickItem*> tiles = ControlScene::itemsNamed(listing, QStringLiteral("socketTile"));
    QQuickItem* tile5 = nullptr;
    // The tile is found by the number it displays, so its place in the listing does not matter.
    for (QQuickItem* tile : tiles) {
        if (tile->property("socketNumberText").toString() == QLatin1String("5")) {
            tile5 = tile;
            break;
        }
    }
    ASSERT_NE(tile5, nullptr);
    EXPECT_EQ(tile5->property("socketText").toString(), mic5->fullName());
    // Nothing is routed yet, so this is the colour of a free socket, to which the tile has to
    // return after the unrouting.
    EXPECT_EQ(colourOf(tile5), ConsoleColors::instance()->menuButtonOn());

    // The routes, through the routing manager.
    Kestrune::UI::RoutingModel routes;
    const std::pair<UserInterface::ReceiverSocket*, UserInterface::SenderSocket*> legs[] = {
        {inputs->leftSocket(), mic5}, {inputs->rightSocket(), mic6}};
    // Each route is created with the model as its parent and gets all its fields before it is
    // added, so the list is complete when the routing manager receives it.
    for (const auto& [receiver, sender] : legs) {
        auto* route = new Kestrune::UI::Route(&routes);
        route->setChannel(channel);
        route->setChannelSocket(receiver);
        route->setSocketSelection(sender);
        route->setRouteType(Kestrune::UI::RouteSelectionTypeClass::InputRoute);
        route->setSelectionMode(Kestrune::UI::RouteSelectionModeClass::SelectSender);
        routes.addRoute(route);
    }
    root().routingManager->rippleRoute(&routes);
    ASSERT_TRUE(inputs->leftSocket()->isRoutedTo(mic5));
    ASSERT_TRUE(inputs->rightSocket()->isRoutedTo(mic6));
    // The tile's colour is read only after the ripple list has changed, since that change is what
    // makes the listing show the new route.
    QMetaObject::invokeMethod(scene->window()->findChild<QObject*>(QStringLiteral("ripple")), "clearData");
    EXPECT_EQ(colourOf(tile5), ConsoleColors::instance()->inputChannel());

    QQuickItem* column = scene->item("column");
    QQuickItem* gain = indicatorIn(column, 1);
    ASSERT_EQ(indicatorKind(column, 1), QStringLiteral("gainIndicator"));
    // coreSocket() gives a weak pointer; the locked ones keep both core sockets alive to the end
    // of the test.
    const auto core5 = mic5->coreSocket().lock();
    const auto core6 = mic6->coreSocket().lock();
    ASSERT_TRUE(core5 && core6);
    const float before = core5->gain();
    // Both legs begin with the gain of input 5, so the single expected value of before + 2.0 holds
    // for both.
    core6->setGain(before);
    // Empties the queue after the gain has been set, so a gain message found later comes from the
    // turn and not from the preparation.
    root().takeConsoleMessages();

    // Four steps of 0.5 make 2.0, which has to arrive in both core sockets, in the rotary's own
    // display and in a message to the engine.
    turn(gain, 4);
    EXPECT_FLOAT_EQ(core5->gain(), before + 2.0f);
    EXPECT_FLOAT_EQ(core6->gain(), before + 2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(gain->property("primaryValue").toDouble()), before + 2.0f);
    bool gainSent = false;
    // One match is enough, as other messages may be queued as well. The socket a message belongs
    // to is not looked at, so that of either input will do.
    for (const EMS::ConsoleMessage& message : root().takeConsoleMessages()) {
        if (message.parameter() == EMS::ConsoleMessage::IoGain
            && qFuzzyCompare(message.value().toFloat(), before + 2.0f))
            gainSent = true;
    }
    EXPECT_TRUE(gainSent) << "the local audio socket controller sends the new gain";

    // Unrouted, the tile is free again once the ripple list changes.
    root().routingManager->rippleUnroute(&routes, false);
    // Same step as after the routing: the manager has already freed the sockets, and the changed
    // list makes the listing show it.
    QMetaObject::invokeMethod(scene->window()->findChild<QObject*>(QStringLiteral("ripple")), "clearData");
    EXPECT_FALSE(inputs->leftSocket()->isRouted());
    EXPECT_EQ(colourOf(tile5), ConsoleColors::instance()->menuButtonOn());
    core5->setGain(before);
    core6->setGain(before);
    channel->setStereo(false);
}

} // namespace
