#pragma once

#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "tests/support/MemoryUiBankRepository.h"
#include "tests/support/MemoryUiChannelData.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "ui/layout/BankManager.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelBankFactory.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/Console.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/session/Preferences.h"
#include "ui/session/Session.h"
#include "ui/strip/EffectFactory.h"
#include "ui/strip/EffectModelFactory.h"
#include "ui/strip/GraphicEqItemFactory.h"
#include "ui/strip/GraphicEqModelFactory.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QVariant>

#include <memory>
#include <vector>

// The layout views over the console's real channels, each with a stored placement of its
// own: the real interface console ("uiModel") with its bank list, the real bank manager
// ("bankManager") and shared view state ("UIViewState"), and a session whose graphic
// equalisers and effect slots are the console's real ones. The screen settings are those of
// the desktop M40 (two screens).
class LayoutViewFixture : public ConsoleViewFixture
{
protected:
    explicit LayoutViewFixture(std::shared_ptr<KestruneCore::IGangControllerFactory> gangControllerFactory = {})
        : ConsoleViewFixture(std::move(gangControllerFactory))
    {
        for (int row = 0; row < channels->rowCount(); ++row) {
            UserInterface::Channel* strip = channels->at(row);
            m_records.push_back(std::make_shared<MemoryUiChannelData>(strip->channelNumber(), strip->coreChannelType()));
            strip->setData(m_records.back());
        }
        session.graphicEqs = equaliserModels.createGraphicEqualiserModel(&state, owner);
        session.effectList = effectLists.createEffects(&state, owner);
        uiSession = new UserInterface::Session(
            &session, nullptr, nullptr, channels, equaliserFacades.createGraphicEqModelFor(session.graphicEqs, viewOwner),
            effectModels.createEffectModel(session.effectList, viewOwner), nullptr, nullptr, nullptr, &preferences,
            nullptr, viewOwner);
        console = new UserInterface::Console(nullptr, uiSession, &banks, &leftAnalyser, &rightAnalyser, &consoleSettings,
                                             viewOwner);
        bankManager = new UserInterface::BankManager(&banks, channels, console->unusedChannels(), bankRepository,
                                                     bankFactory, &consoleSettings, viewOwner);
    }
    // The views' models go first, while everything they point at is still there.
    ~LayoutViewFixture() override { delete viewOwner; }

    // A bank at the end of the bank list, over a stored record with that bank number.
    UserInterface::ChannelBank* addBank(quint16 number, const QString& name = QString())
    {
        UserInterface::ChannelBank* bank =
            bankFactory->createChannelBank(bankRepository->add(number, static_cast<quint16>(banks.count()), name),
                                           viewOwner);
        banks.add(bank);
        return bank;
    }

    // Banks with the given channel rows of the channel list at their first positions.
    UserInterface::ChannelBank* addBankWith(quint16 number, const std::vector<int>& rows)
    {
        UserInterface::ChannelBank* bank = addBank(number);
        int position = 0;
        for (int row : rows)
            bank->insertRow(position++, channel(row));
        return bank;
    }

    // The console's list, master bank, selection and view state in the root context, with the
    // screens of the desktop M40.
    std::function<void(ControlsTestEngine&)> prepareLayout()
    {
        return [this](ControlsTestEngine& engine) {
            prepare()(engine);
            engine.settings().setProperty("numberOfScreens", numberOfScreens);
            engine.rootContext()->setContextProperty(QStringLiteral("uiModel"), console);
            engine.rootContext()->setContextProperty(QStringLiteral("bankManager"), bankManager);
            engine.rootContext()->setContextProperty(QStringLiteral("UIViewState"), &viewState);
        };
    }

    std::unique_ptr<ProgramViewScene> showLayout(const char* file, const QVariantMap& initialProperties = {})
    {
        return std::make_unique<ProgramViewScene>(file, prepareLayout(), initialProperties);
    }

    std::unique_ptr<ControlScene> layoutScene(const QByteArray& body, const QSize& size = QSize(400, 400))
    {
        return std::make_unique<ControlScene>(body, prepareLayout(), size);
    }

    // Every item of that objectName below an item, in drawing order.
    static QList<QQuickItem*> named(QQuickItem* under, const char* objectName)
    {
        return ControlScene::itemsNamed(under, QLatin1String(objectName));
    }

    static QVariant var(QObject* object) { return QVariant::fromValue(object); }

    MemoryUiChannelData& record(int row) { return *m_records.at(static_cast<std::size_t>(row)); }

    int numberOfScreens = 2;
    QObject* viewOwner = new QObject;
    FakeConsoleSettings consoleSettings;
    std::shared_ptr<MemoryUiBankRepository> bankRepository = std::make_shared<MemoryUiBankRepository>();
    std::shared_ptr<UserInterface::ChannelBankFactory> bankFactory =
        std::make_shared<UserInterface::ChannelBankFactory>(&consoleSettings);
    UserInterface::ConsoleBanks banks;
    Kestrune::UI::UiSharedViewState viewState;
    UserInterface::Preferences preferences{&session, nullptr, resolver, nullptr};
    KestruneCore::GraphicEqualiserFactory graphicEqualisers{meters, localSockets, gangControllers, scopes};
    KestruneCore::GraphicEqualiserModelFactory equaliserModels{&graphicEqualisers, settings, &builders};
    KestruneCore::EffectFactory effects{&receiverFactory, sourceFactory, meters, scopes};
    KestruneCore::EffectListFactory effectLists{&effects, settings};
    UserInterface::GraphicEqItemFactory equaliserItems{&socketFacades, &meterFacades};
    UserInterface::GraphicEqModelFactory equaliserFacades{&equaliserItems};
    UserInterface::EffectFactory effectFacades{&receiverGroups, &sourceGroups};
    UserInterface::EffectModelFactory effectModels{&effectFacades};
    FakeSpectrumAnalyzer leftAnalyser;
    FakeSpectrumAnalyzer rightAnalyser;
    UserInterface::Session* uiSession = nullptr;
    UserInterface::Console* console = nullptr;
    UserInterface::BankManager* bankManager = nullptr;

private:
    std::vector<std::shared_ptr<MemoryUiChannelData>> m_records;
};
