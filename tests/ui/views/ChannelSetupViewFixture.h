#pragma once

#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/RecordingViewStack.h"

#include <QQmlComponent>
#include <QQmlListReference>
#include <QQuickItem>

#include <memory>

// The channel set-up pages over the console's real channels: actions found by name and
// triggered, the side rotaries turned and pressed as the surface would, and the questions a
// page asked the view stack made the way the stack makes them.
class ChannelSetupViewFixture : public ConsoleViewFixture
{
protected:
    // The meter and pan textures are made in the drawing tests' window first.
    ChannelSetupViewFixture() { MeterTextureWindow::ready(); }

    // The page frame's status while the view stack shows a page on top.
    static constexpr int Active = 2;

    // One page or body in a window, its root named "page".
    std::unique_ptr<ControlScene> page(const QByteArray& type, const QByteArray& properties,
                                       const QSize& size = QSize(1600, 800))
    {
        auto made = scene(type + " { objectName: \"page\"; visible: true; width: " + QByteArray::number(size.width())
                              + "; height: " + QByteArray::number(size.height()) + "\n" + properties + "\n}",
                          size);
        return made;
    }

    // The actions of a body ("actions") or of a page's top bar ("topBarActions").
    static QList<QObject*> actionsOf(QObject* owner)
    {
        QList<QObject*> found;
        const QVariant actions = owner->property("actions");
        if (actions.isValid()) {
            for (const QVariant& action : actions.toList())
                found << action.value<QObject*>();
            return found;
        }
        QQmlListReference list(owner, "topBarActions");
        for (int i = 0; i < list.count(); ++i)
            found << list.at(i);
        return found;
    }
    static QObject* action(QObject* owner, const QString& name)
    {
        for (QObject* candidate : actionsOf(owner)) {
            if (candidate && candidate->objectName() == name)
                return candidate;
            QQmlListReference subActions(candidate, "subActions");
            for (int i = 0; subActions.isValid() && i < subActions.count(); ++i) {
                if (subActions.at(i)->objectName() == name)
                    return subActions.at(i);
            }
        }
        ADD_FAILURE() << "no action " << qPrintable(name);
        return nullptr;
    }
    static void trigger(QObject* action)
    {
        ASSERT_TRUE(action);
        QMetaObject::invokeMethod(action, "trigger");
    }
    static QString textOf(const QObject* object) { return object ? object->property("text").toString() : QString(); }
    static bool enabled(const QObject* object) { return object && object->property("enabled").toBool(); }
    // An action's icon as a resource path ("/img/...").
    static QString iconOf(const QObject* object)
    {
        return object ? object->property("iconSource").toUrl().path() : QString();
    }

    // The side rotary behind a read-out, turned or pressed as the surface would.
    static void turn(QQuickItem* indicator, int value)
    {
        ASSERT_TRUE(indicator);
        QObject* binding = indicator->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_NE(binding, nullptr);
        QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, value));
    }
    static void pressRotary(QQuickItem* indicator)
    {
        ASSERT_TRUE(indicator);
        QObject* binding = indicator->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_NE(binding, nullptr);
        binding->setProperty("pressed", true);
        binding->setProperty("pressed", false);
    }
    static bool activeOf(const QQuickItem* indicator) { return indicator && indicator->property("active").toBool(); }

    // The last question a page opened on the view stack, made as the stack makes it.
    std::unique_ptr<QObject> openedDialog(ControlScene& scene)
    {
        RecordingViewStack& stack = scene.engine().viewStack();
        if (stack.openedItems().isEmpty())
            return nullptr;
        auto* component = qobject_cast<QQmlComponent*>(stack.openedItems().last().value<QObject*>());
        if (!component)
            return nullptr;
        QObject* dialog = component->createWithInitialProperties(stack.openedProperties().last(),
                                                                 component->creationContext());
        return std::unique_ptr<QObject>(dialog);
    }
    // A question's title and text, and its button texts where the page names them.
    static void expectQuestion(const QObject* dialog, const QString& title, const QString& text,
                               const QString& ok = QString(), const QString& cancel = QString())
    {
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->property("title").toString(), title);
        EXPECT_EQ(dialog->property("text").toString(), text);
        if (!ok.isEmpty())
            EXPECT_EQ(dialog->property("okText").toString(), ok);
        if (!cancel.isEmpty())
            EXPECT_EQ(dialog->property("cancelText").toString(), cancel);
    }
    static void answer(QObject* dialog, bool ok)
    {
        ASSERT_TRUE(dialog);
        QMetaObject::invokeMethod(dialog, ok ? "okClicked" : "cancelClicked");
    }
    // The name the page opened its last view under.
    static QString lastOpenedName(ControlScene& scene)
    {
        const QStringList calls = scene.engine().viewStack().calls();
        for (int i = calls.size() - 1; i >= 0; --i) {
            if (calls[i].startsWith(QStringLiteral("openView ")))
                return calls[i];
        }
        return QString();
    }
};
