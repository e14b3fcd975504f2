/*
 * Exercises the palette editor page through its list model, its on-screen items and the four
 * encoder bindings. The fixture loads the page once per test and finds the list and its model,
 * which the helpers then read. A turn on an encoder is simulated by emitting the binding's signal;
 * it should change the selected entry in the model and, through bindings, the swatch, the
 * indicators and the ring colours. The palette itself must stay as it was, so it serves as the
 * reference throughout.
 */
#include "tests/support/ui/NearColour.h"
#include "tests/support/ui/ProgramViewScene.h"
#include "ui/scene/ConsoleColors.h"

#include <QAbstractItemModel>
#include <QMetaProperty>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Visibility is given explicitly because the encoders work only while the page is visible.
const QVariantMap kShown{{"width", 1280}, {"height", 800}, {"visible", true}};

QColor paletteColor(const QString& name)
{
    return ConsoleColors::instance()->property(qPrintable(name)).value<QColor>();
}

// The palette's colour entries, in any order.
QStringList paletteColorNames()
{
    QStringList names;
    const QMetaObject* palette = ConsoleColors::instance()->metaObject();
    // Starting at the offset skips the properties inherited from base classes, and the type check
    // leaves out those that do not hold a single colour.
    for (int i = palette->propertyOffset(); i < palette->propertyCount(); ++i) {
        if (palette->property(i).userType() == QMetaType::QColor)
            names << QString::fromLatin1(palette->property(i).name());
    }
    // The tests compare sorted lists, so the order of the model does not matter.
    names.sort();
    return names;
}

class ThemingViewPageTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can use both pointers
    // without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(scene.isReady());
        list = scene.item("themingColorList");
        ASSERT_NE(list, nullptr);
        model = list->property("model").value<QAbstractItemModel*>();
        ASSERT_NE(model, nullptr);
    }

    // Looks the role up backwards, from its name to its number. A name the model does not know
    // gives 0, which is the display role, and not an error.
    QVariant entry(int row, const QByteArray& role) const
    {
        return model->data(model->index(row, 0), model->roleNames().key(role));
    }

    QColor selected() const { return scene.root()->property("selectedColor").value<QColor>(); }
    QObject* encoder(int number) { return scene.object(qPrintable(QString("themingEncoder%1").arg(number))); }
    // The list creates items only for rows in or near its visible part; for others the result is
    // null.
    QQuickItem* row(int index) const
    {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item;
    }
    // Emits the signal on the binding object, so the page's handler runs without any hardware. The
    // value is a step relative to the current colour, not a new level.
    void turn(int number, int value) { QMetaObject::invokeMethod(encoder(number), "rotaryRotated", Q_ARG(int, value)); }

    // The list and model pointers belong to this scene and are valid only as long as it lives.
    ProgramViewScene scene{"ThemingView.qml", kShown};
    QQuickItem* list = nullptr;
    QAbstractItemModel* model = nullptr;
};

TEST_F(ThemingViewPageTest, ListsEveryPaletteColourAndShowsTheSelectedOne)
{
    QQuickItem* view = scene.root();
    EXPECT_EQ(view->property("title").toString(), "Theming");
    EXPECT_EQ(view->property("titleColor").value<QColor>(), QColor("white"));

    QStringList listed;
    for (int i = 0; i < model->rowCount(); ++i) {
        const QString name = entry(i, "name").toString();
        listed << name;
        SCOPED_TRACE(name.toStdString());
        // The model holds colours as text. Comparing rgba() looks at the 8 bit channels only and
        // ignores how each QColor stores them.
        EXPECT_EQ(QColor(entry(i, "originalColor").toString()).rgba(), paletteColor(name).rgba());
        EXPECT_EQ(QColor(entry(i, "newColor").toString()).rgba(), paletteColor(name).rgba());
    }
    listed.sort();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed, paletteColorNames());
    EXPECT_FALSE(listed.contains("ammBlockColors"));

    // The first entry is selected: its swatch and name, its parts in the indicators.
    const QString first = entry(0, "name").toString();
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    EXPECT_EQ(selected(), paletteColor(first));
    EXPECT_EQ(scene.item("themingSwatchName")->property("text").toString(), first.toUpper());
    QQuickItem* column = scene.item("themingChannelColumn");
    EXPECT_EQ(column->size(), QSizeF(128, 512));
    // The column fills the bottom right corner: its height of 512 is four squares of 128, the
    // swatch and three indicators.
    EXPECT_EQ(column->mapToScene(QPointF(128, 512)), QPointF(1280, 800));
    QQuickItem* swatch = scene.item("themingSwatch");
    EXPECT_EQ(swatch->size(), QSizeF(128, 128));
    EXPECT_EQ(swatch->parentItem(), column);
    EXPECT_EQ(swatch->y(), 0);

    // Another row: its colour is drawn in the swatch, split up in the indicators.
    QQuickItem* third = row(2);
    ASSERT_NE(third, nullptr);
    scene.click(third);
    const QString name = entry(2, "name").toString();
    const QColor colour = paletteColor(name);
    EXPECT_EQ(selected(), colour);
    EXPECT_EQ(scene.item("themingSwatchName")->property("text").toString(), name.toUpper());
    // Samples a pixel close to the swatch's corner and allows a small difference from the drawn
    // colour.
    EXPECT_TRUE(near(scene.grab().pixelColor(swatch->mapToScene(QPointF(3, 3)).toPoint()), colour, 2));
    const struct
    {
        const char* indicator;
        QColor shown;
    } parts[] = {
        {"themingRedIndicator", QColor(colour.red(), 0, 0)},
        {"themingGreenIndicator", QColor(0, colour.green(), 0)},
        {"themingBlueIndicator", QColor(0, 0, colour.blue())},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.indicator);
        QQuickItem* indicator = scene.item(part.indicator);
        EXPECT_EQ(indicator->width(), 128);
        EXPECT_EQ(indicator->parentItem(), column);
        const QColor shown = indicator->property("displayColor").value<QColor>();
        // Built anew from the three channels so that alpha plays no part in the comparison.
        EXPECT_EQ(QColor(shown.red(), shown.green(), shown.blue()), part.shown);
    }
}

TEST_F(ThemingViewPageTest, FourSideEncodersOfTheMasterSectionActiveWhileTheViewIsVisible)
{
    QObject* surface = scene.surface();
    ASSERT_NE(surface, nullptr);
    // A bare object is enough, since the bindings are only checked for passing on this pointer.
    QObject connection;
    surface->setProperty("connection", QVariant::fromValue(&connection));
    surface->setProperty("masterSectionIndex", 2);

    // Encoder 1 has no indicator: its ring shows the whole selected colour. The empty first slot
    // keeps number - 1 valid as the index for the others.
    const char* indicators[] = {nullptr, "themingRedIndicator", "themingGreenIndicator", "themingBlueIndicator"};
    for (int number = 1; number <= 4; ++number) {
        SCOPED_TRACE(number);
        QObject* binding = encoder(number);
        ASSERT_NE(binding, nullptr);
        EXPECT_EQ(binding->property("connection").value<QObject*>(), &connection);
        EXPECT_EQ(binding->property("type").toInt(), 2);
        EXPECT_EQ(binding->property("sectionIndex").toInt(), 2);
        EXPECT_EQ(binding->property("index").toInt(), number - 1);
        EXPECT_TRUE(binding->property("active").toBool());
        const QColor ring = binding->property("color").value<QColor>();
        const QColor shown = number == 1 ? selected()
                                         : scene.item(indicators[number - 1])->property("displayColor").value<QColor>();
        EXPECT_EQ(ring, shown);
    }

    scene.root()->setVisible(false);
    for (int number = 1; number <= 4; ++number)
        EXPECT_FALSE(encoder(number)->property("active").toBool());
    // The fixture's scene outlives the local object, so the reference is cleared before that
    // object is destroyed.
    surface->setProperty("connection", QVariant());
}

TEST_F(ThemingViewPageTest, EncodersTwoToFourTurnOnePartOfTheSelectedColourWithinRange)
{
    const QString name = entry(0, "name").toString();
    const QColor original = paletteColor(name);
    struct Case
    {
        int encoder;
        int value;
    };
    // The steps build on each other. Red passes the top with 300 and has to stay at 255 when 1
    // more follows; green is driven below 0, and 255 takes blue to the top from any level.
    const Case cases[] = {{2, 10}, {2, -3}, {3, 1}, {4, -1}, {2, 300}, {2, 1}, {3, -600}, {4, 255}};
    QColor expected = original;
    for (const Case& c : cases) {
        // Names the step in a failure message: encoder 2 with value 10 reads 2010.
        SCOPED_TRACE(c.encoder * 1000 + c.value);
        const auto moved = [&](int part) { return std::clamp(part + c.value, 0, 255); };
        if (c.encoder == 2)
            expected.setRed(moved(expected.red()));
        else if (c.encoder == 3)
            expected.setGreen(moved(expected.green()));
        else
            expected.setBlue(moved(expected.blue()));
        // One turn must show up in three places: the selected colour, the model entry and the ring
        // of encoder 1.
        turn(c.encoder, c.value);
        EXPECT_EQ(selected().rgba(), expected.rgba());
        EXPECT_EQ(QColor(entry(0, "newColor").toString()).rgba(), expected.rgba());
        EXPECT_EQ(encoder(1)->property("color").value<QColor>().rgba(), expected.rgba());
    }
    const QColor shownRed = scene.item("themingRedIndicator")->property("displayColor").value<QColor>();
    EXPECT_EQ(shownRed.red(), 255);
    EXPECT_EQ(encoder(2)->property("color").value<QColor>(), shownRed);

    // The palette keeps its colour; the row shows both.
    EXPECT_EQ(paletteColor(name), original);
    EXPECT_EQ(QColor(entry(0, "originalColor").toString()), original);
    EXPECT_TRUE(ProgramViewScene::item(row(0), "colorItemNewSwatch")->isVisible());

    // Back on the row after another, the edited colour is shown again.
    scene.click(row(1));
    EXPECT_EQ(selected(), paletteColor(entry(1, "name").toString()));
    scene.click(row(0));
    EXPECT_EQ(selected().rgba(), expected.rgba());
}

TEST_F(ThemingViewPageTest, HiddenItChangesNothing)
{
    const QColor before = selected();
    scene.root()->setVisible(false);
    // The signals are emitted although the bindings are inactive, so the page itself has to ignore
    // them while hidden.
    for (int number = 2; number <= 4; ++number)
        turn(number, 20);
    EXPECT_EQ(selected(), before);
    EXPECT_EQ(QColor(entry(0, "newColor").toString()), before);
}

} // namespace
