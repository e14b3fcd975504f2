#pragma once

#include "core/console/GlobalTapTempoControl.h"
#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/effects/IEffect.h"
#include "core/gangs/GangControllerFactory.h"
#include "core/gangs/GangManager.h"
#include "core/io/SamplerateSource.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "tests/support/FakeGangRepository.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/strip/Effect.h"
#include "ui/strip/EffectFactory.h"
#include "ui/strip/EffectModel.h"
#include "ui/strip/EffectModelFactory.h"
#include "ui/strip/GlobalTapTempoControl.h"
#include "ui/strip/GraphicEqItemFactory.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/GraphicEqModelFactory.h"

#include <QQmlContext>
#include <QQuickItem>

#include <memory>
#include <vector>

// The effect and graphic-EQ views over the session's real effect rack (the console's eight
// slots, on the console's own delay-engine limits) and its real graphic equalisers (with
// real gang controllers and gang manager), shown through the interface's real effect,
// graphic-EQ and tap-tempo facades as the session object hands them to the scene.
class EffectViewFixture : public ConsoleViewFixture
{
protected:
    EffectViewFixture()
    {
        coreEffects = effectListFactory.createEffects(&state, owner);
        coreEqualisers = equaliserModels.createGraphicEqualiserModel(&state, owner);
        effects = effectModels.createEffectModel(coreEffects, &listOwner);
        equalisers = equaliserModelFactory.createGraphicEqModelFor(coreEqualisers, &listOwner);
        MeterTextureWindow::ready();
    }

    // One of the program's views with the session in place.
    std::unique_ptr<ProgramViewScene> showView(const char* file, const QVariantMap& properties = {})
    {
        return std::make_unique<ProgramViewScene>(file, prepareSession(), properties);
    }

    // Test QML placing views over the session; "effects" and "equalisers" are the models.
    std::unique_ptr<ControlScene> sceneOf(const QByteArray& body, const QSize& size = QSize(1200, 800))
    {
        return std::make_unique<ControlScene>(body, prepareSession(), size);
    }

    std::function<void(ControlsTestEngine&)> prepareSession()
    {
        return [this](ControlsTestEngine& engine) {
            prepare()(engine);
            FakeUiSession* uiSession = engine.uiModel().session();
            uiSession->effects = effects;
            uiSession->graphicEqs = equalisers;
            uiSession->tapTempo = &tapTempo;
            uiSession->core.sampleRates = sampleRates.get();
            engine.rootContext()->setContextProperty(QStringLiteral("effects"), effects);
            engine.rootContext()->setContextProperty(QStringLiteral("equalisers"), equalisers);
        };
    }

    KestruneCore::IEffect* coreEffect(int slot) const { return coreEffects.at(static_cast<std::size_t>(slot)); }
    UserInterface::Effect* effect(int slot) const { return effects->itemAt(slot); }

    // Gives a slot a type, as the user would.
    void setType(int slot, UserInterface::Effect::EffectType type) { effect(slot)->setType(type); }

    // A QObject as QML takes it in initial properties.
    static QVariant objectValue(QObject* object) { return QVariant::fromValue(object); }

    // One step of a side rotary beside a page, as the rotary or the wheel reports it.
    static void turn(QQuickItem* rotary, int change)
    {
        ASSERT_NE(rotary, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(rotary, "changeBy", Q_ARG(QVariant, change)));
    }
    static void pressRotary(QQuickItem* rotary)
    {
        ASSERT_NE(rotary, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(rotary, "press"));
    }

    // Triggers a top-bar action of a view.
    static void trigger(QObject* action)
    {
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(action, "trigger"));
    }

    std::shared_ptr<Kestrune::Core::SamplerateSource> sampleRates = std::make_shared<Kestrune::Core::SamplerateSource>();
    KestruneCore::EffectFactory effectFactory{&receiverFactory, sourceFactory, meters, scopes};
    KestruneCore::EffectListFactory effectListFactory{&effectFactory, settings};
    std::shared_ptr<KestruneCore::GangControllerFactory> equaliserGangControllers =
        std::make_shared<KestruneCore::GangControllerFactory>();
    KestruneCore::GraphicEqualiserFactory graphicEqualiserFactory{meters, localSockets, equaliserGangControllers,
                                                                  scopes};
    KestruneCore::GraphicEqualiserModelFactory equaliserModels{&graphicEqualiserFactory, settings, &builders};
    std::shared_ptr<FakeGangRepository> gangRepository = std::make_shared<FakeGangRepository>();
    KestruneCore::GangManager gangManager{gangRepository, &state};
    KestruneCore::GlobalTapTempoControl coreTapTempo{&session};
    UserInterface::GlobalTapTempoControl tapTempo{&coreTapTempo};
    UserInterface::EffectFactory effectFacades{&receiverGroups, &sourceGroups};
    UserInterface::EffectModelFactory effectModels{&effectFacades};
    UserInterface::GraphicEqItemFactory equaliserItems{&socketFacades, &meterFacades};
    UserInterface::GraphicEqModelFactory equaliserModelFactory{&equaliserItems};

    std::vector<KestruneCore::IEffect*> coreEffects;
    KestruneCore::IGraphicEqualiserModel* coreEqualisers = nullptr;
    UserInterface::EffectModel* effects = nullptr;
    UserInterface::GraphicEqModel* equalisers = nullptr;
};
