#pragma once

#include "core/gangs/GangControllerFactory.h"
#include "core/gangs/GangManager.h"
#include "tests/support/FakeGangRepository.h"
#include "tests/ui/views/LayoutViewFixture.h"
#include "ui/strip/GangManager.h"

#include <memory>

// The layout views over channels and graphic equalisers that join real gangs, with the
// interface's gang manager as "gangManager" beside the layout's root context objects.
class GangViewFixture : public LayoutViewFixture
{
protected:
    GangViewFixture()
        : LayoutViewFixture(std::make_shared<KestruneCore::GangControllerFactory>())
    {
    }

    std::function<void(ControlsTestEngine&)> prepareGangs()
    {
        return [this](ControlsTestEngine& engine) {
            prepareLayout()(engine);
            engine.rootContext()->setContextProperty(QStringLiteral("gangManager"), &gangs);
        };
    }

    std::shared_ptr<FakeGangRepository> gangRecords = std::make_shared<FakeGangRepository>();
    std::shared_ptr<KestruneCore::GangManager> coreGangs =
        std::make_shared<KestruneCore::GangManager>(gangRecords, &state);
    UserInterface::GangManager gangs{coreGangs};
};
