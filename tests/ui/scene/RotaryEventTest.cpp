/*
 * Sends rotary events to items and checks which signals of the attached object fire, in what
 * order, and whether the item itself still gets the event. The fixture loads a QML scene whose
 * handlers write one text per signal into the root's received list, and send() delivers one event
 * and returns that list. A recording item in the scene shows what gets past the attached object's
 * filter. The plain tests at the end need no QML: they check the event type, the wrapper passed to
 * handlers, and the attached object's parent and lifetime.
 */
#include "ui/scene/KQuickRotariesAttached.h"
#include "ui/scene/QQuickRotaryEvent.h"
#include "ui/scene/QRotaryEvent.h"

#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// An item that notes every rotary event reaching its own event handler, with the event's
// accept flag at that moment.
class RecordingItem : public QQuickItem
{
    Q_OBJECT

public:
    struct Seen
    {
        int rotaryNumber;
        bool accepted;
    };

    // Grows over the whole test, because send() does not clear it. A count taken after several
    // sends therefore covers them all.
    QList<Seen> seen;
    int otherEvents = 0;

protected:
    bool event(QEvent* event) override
    {
        // The flag is read before the base class handler runs, so it is the state in which the
        // event arrived.
        if (event->type() == QRotaryEvent::RotaryEventType)
            seen << Seen{static_cast<QRotaryEvent*>(event)->rotaryNumber(), event->isAccepted()};
        else if (event->type() == QEvent::User)
            ++otherEvents;
        return QQuickItem::event(event);
    }
};

// Each test gets a fresh engine and scene, so lists and accept settings do not carry over from one
// test to the next.
class RotaryEventTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs once per test, but a QML type registration holds for the whole process, so it
        // is done once. It has to come before the load, as the scene imports SceneTest.
        static std::once_flag once;
        std::call_once(once, [] { qmlRegisterType<RecordingItem>("SceneTest", 1, 0, "RecordingItem"); });
        // The note function writes down the accept flag before it may set it, so the last word of
        // a text is the flag as the handler found it. Only some encoders have handlers here:
        // encoder 5 has none, so its events show up through rotaryChanged alone.
        root = engine.load(R"(
            import QtQuick 2.15
            import kestrune 1.0
            import SceneTest 1.0
            Item {
                property alias target: target
                property var received: []
                property int acceptOn: 0
                function note(name, event) {
                    received.push(name + " " + event.rotaryNumber + " " + event.valueChange + " "
                                  + event.pressed + " " + event.touched + " " + event.accepted)
                    if (event.rotaryNumber === acceptOn)
                        event.accepted = true
                }
                RecordingItem {
                    id: target
                    Rotaries.onRotaryChanged: note("rotaryChanged", event)
                    Rotaries.onRotary1Changed: note("rotary1Changed", event)
                    Rotaries.onRotary2Changed: note("rotary2Changed", event)
                    Rotaries.onRotary4Pressed: note("rotary4Pressed", event)
                    Rotaries.onRotary4Touched: note("rotary4Touched", event)
                    Rotaries.onRotary6Touched: note("rotary6Touched", event)
                }
            })");
        // A fatal failure in SetUp keeps the test body from running, so tests may use root and
        // target unchecked.
        ASSERT_NE(root, nullptr);
        target = qvariant_cast<RecordingItem*>(root->property("target"));
        ASSERT_NE(target, nullptr);
    }

    // Delivery is synchronous, so the event can live on the stack, and by the time sendEvent
    // returns the list is filled and the accept flag is final. Pass accepted to read that flag.
    QStringList send(int rotary, int change, bool pressed, bool touched, bool* accepted = nullptr)
    {
        // Emptied first, so the result holds the signals of this event alone.
        root->setProperty("received", QVariantList());
        QRotaryEvent event(rotary, change, pressed, touched);
        QCoreApplication::sendEvent(target, &event);
        if (accepted)
            *accepted = event.isAccepted();
        return root->property("received").toStringList();
    }

    QmlTestEngine engine;
    QObject* root = nullptr;
    RecordingItem* target = nullptr;
};

TEST_F(RotaryEventTest, EachEventEmitsOneEncoderSignalThenTheGeneralOne)
{
    // The texts read name, number, change, pressed, touched, accepted. A turn of encoder 2 by -3
    // gives its own signal first, then the general one.
    EXPECT_EQ(send(2, -3, false, false),
              (QStringList{"rotary2Changed 2 -3 false false false", "rotaryChanged 2 -3 false false false"}));
    // A turn is a turn, whatever the switch and sensor say.
    EXPECT_EQ(send(1, 1, true, true),
              (QStringList{"rotary1Changed 1 1 true true false", "rotaryChanged 1 1 true true false"}));
    // Pressing wins over touching.
    EXPECT_EQ(send(4, 0, true, true),
              (QStringList{"rotary4Pressed 4 0 true true false", "rotaryChanged 4 0 true true false"}));
    // With no change and no press, the touch alone picks the signal.
    EXPECT_EQ(send(6, 0, false, true),
              (QStringList{"rotary6Touched 6 0 false true false", "rotaryChanged 6 0 false true false"}));
    // No encoder 7 or 0: only the general signal.
    EXPECT_EQ(send(7, 5, false, false), QStringList{"rotaryChanged 7 5 false false false"});
    // The press is still reported in the text, but no numbered signal carries it.
    EXPECT_EQ(send(0, 0, true, false), QStringList{"rotaryChanged 0 0 true false false"});
    // Neither a turn, a press nor a touch.
    EXPECT_EQ(send(3, 0, false, false), QStringList{"rotaryChanged 3 0 false false false"});
}

TEST_F(RotaryEventTest, AnAcceptedEventStopsAndAnUnacceptedOneReachesTheItem)
{
    root->setProperty("acceptOn", 1);
    bool accepted = false;
    // The handler for encoder 1 accepts the event, so rotaryChanged does not follow and the item's
    // own handler is not reached. The text still ends in false because it was written before the
    // flag was set.
    EXPECT_EQ(send(1, 2, false, false, &accepted), QStringList{"rotary1Changed 1 2 false false false"});
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(target->seen.isEmpty());

    // The general handler may accept too.
    root->setProperty("acceptOn", 5);
    // No handler is bound to encoder 5's own signal, so the general one is the first to see the
    // event and accepts it.
    EXPECT_EQ(send(5, 1, false, false, &accepted), QStringList{"rotaryChanged 5 1 false false false"});
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(target->seen.isEmpty());

    // No event in this test has number 0, so from here on nothing is accepted.
    root->setProperty("acceptOn", 0);
    send(2, 1, false, false, &accepted);
    // One entry after three sends shows that the two accepted events left none. The assertion also
    // guards the index below.
    ASSERT_EQ(target->seen.size(), 1);
    EXPECT_EQ(target->seen[0].rotaryNumber, 2);
    EXPECT_FALSE(target->seen[0].accepted);
}

TEST_F(RotaryEventTest, OtherEventsPassUntouched)
{
    // Sent directly and not through send(), so received is still the empty list the scene started
    // with.
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(target, &event);
    EXPECT_EQ(target->otherEvents, 1);
    // A QEvent starts out accepted, so true means that the filter left the flag alone.
    EXPECT_TRUE(event.isAccepted());
    EXPECT_TRUE(root->property("received").toList().isEmpty());
}

TEST(RotaryEventTypeTest, OneRegisteredTypeAndAWrapperWithoutSignals)
{
    // Qt keeps the range from User to MaxUser for application event types.
    EXPECT_GE(QRotaryEvent::RotaryEventType, QEvent::User);
    EXPECT_LE(QRotaryEvent::RotaryEventType, QEvent::MaxUser);
    EXPECT_EQ(QRotaryEvent(1, 0, false, false).type(), QRotaryEvent(6, 3, true, true).type());

    QRotaryEvent event(3, -2, true, false);
    // Accepted before it is wrapped, to show that the wrapper starts with its own cleared flag and
    // does not take over the event's.
    event.setAccepted(true);
    QQuickRotaryEvent wrapper(event);
    EXPECT_FALSE(wrapper.isAccepted());
    const QMetaObject& meta = QQuickRotaryEvent::staticMetaObject;
    const std::pair<const char*, QVariant> properties[] = {
        {"accepted", false}, {"rotaryNumber", 3}, {"valueChange", -2}, {"pressed", true}, {"touched", false},
    };
    // The offset leaves out properties inherited from QObject. The exact count also keeps the loop
    // within the five expected entries.
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 5);
    for (int i = 0; i < 5; ++i) {
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        SCOPED_TRACE(property.name());
        EXPECT_STREQ(property.name(), properties[i].first);
        EXPECT_EQ(property.read(&wrapper), properties[i].second);
        // Handlers can write accepted, the first property, while the event's data stays read-only.
        EXPECT_EQ(property.isWritable(), i == 0);
        EXPECT_FALSE(property.hasNotifySignal());
    }
    // Equal numbers mean that the class adds no signal, slot or invokable method to those it
    // inherits.
    EXPECT_EQ(meta.methodCount(), meta.methodOffset());
    wrapper.setProperty("accepted", true);
    EXPECT_TRUE(wrapper.isAccepted());
}

TEST(RotariesAttachedTest, FiltersOnlyItemsAndDiesWithItsItem)
{
    QRotaryEvent event(1, 1, false, false);

    QObject plain;
    // Called directly, as the QML engine would do for an attached object. The new object becomes a
    // child of whatever it is attached to, here a plain QObject whose events it does not filter.
    KQuickRotariesAttached* onPlain = KQuickRotariesAttached::qmlAttachedProperties(&plain);
    EXPECT_EQ(onPlain->parent(), &plain);
    int plainSignals = 0;
    QObject::connect(onPlain, &KQuickRotariesAttached::rotaryChanged, [&] { ++plainSignals; });
    QCoreApplication::sendEvent(&plain, &event);
    EXPECT_EQ(plainSignals, 0);

    auto* item = new QQuickItem;
    // The QPointer turns null when its object is destroyed, so it can be checked after the item is
    // gone.
    QPointer<KQuickRotariesAttached> attached = KQuickRotariesAttached::qmlAttachedProperties(item);
    EXPECT_EQ(attached->parent(), item);
    int itemSignals = 0;
    QObject::connect(attached.data(), &KQuickRotariesAttached::rotary1Changed, [&] { ++itemSignals; });
    QCoreApplication::sendEvent(item, &event);
    EXPECT_EQ(itemSignals, 1);
    delete item;
    EXPECT_TRUE(attached.isNull());

    // Made directly with an item as parent, it filters that item too.
    QQuickItem other;
    // Declared after other, so it is also destroyed before it.
    KQuickRotariesAttached direct(&other);
    int directSignals = 0;
    QObject::connect(&direct, &KQuickRotariesAttached::rotaryChanged, [&] { ++directSignals; });
    QCoreApplication::sendEvent(&other, &event);
    EXPECT_EQ(directSignals, 1);
    // Both objects live on the stack, so the parent must not be left holding a child it would
    // delete.
    direct.setParent(nullptr);
}

} // namespace

#include "RotaryEventTest.moc"
