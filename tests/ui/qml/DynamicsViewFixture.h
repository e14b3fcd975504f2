#pragma once

#include "core/console/IConsoleLimits.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMeter.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/FakeMeter.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "ui/scene/QuickMeter.h"

#include <QVariant>

#include <gtest/gtest.h>

// The dynamics views over the first input channel of the M40 console. The meters of these
// views draw through the textures the process shares. A texture goes to the graphics context
// of the first window that draws it, and goes with that window; so every kind is drawn once in
// the drawing tests' own window before any window of these tests shows a meter.
class DynamicsViewFixture : public ConsoleViewFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(meterTexturesDrawn()); }

    static bool meterTexturesDrawn()
    {
        static const bool drawn = drawMeterTexturesOnce();
        return drawn;
    }

    KestruneCore::IMultiBandDynamics* coreMulti(int input = 0) const
    {
        return session.inputs.at(input)->multiBandDynamics();
    }
    KestruneCore::IKeyedDynamics* coreKeyed(int input = 0) const { return session.inputs.at(input)->keyedDynamics(); }
    KestruneCore::IDynamicsProcessor* band(int index, int input = 0) const
    {
        KestruneCore::IMultiBandDynamics* multi = coreMulti(input);
        return index == 0 ? multi->firstProcessor() : index == 1 ? multi->secondProcessor() : multi->thirdProcessor();
    }

    static void setMeter(const std::weak_ptr<KestruneCore::IMeter>& meter, quint8 value)
    {
        if (auto shared = meter.lock())
            shared->setValueAndPeak(value, value);
    }

    // Uses up the console's multiband compressors on the other inputs.
    void useUpMultibandCompressors()
    {
        for (std::size_t input = 1; input < session.inputs.size()
                                    && limits->freeLimitCount(Kestrune::Core::ConsoleLimitType::MultiBandDynamics) > 0;
             ++input)
            coreMulti(int(input))->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
        ASSERT_EQ(limits->freeLimitCount(Kestrune::Core::ConsoleLimitType::MultiBandDynamics), 0u);
    }

    static bool drawMeterTexturesOnce()
    {
        if (!MeterTextureWindow::ready())
            return false;
        using UserInterface::QuickMeter;
        FakeMeter full;
        full.set(255, 255);
        std::vector<std::unique_ptr<QuickMeter>> meters;
        int x = 0;
        for (auto orientation : {MeterOrientation::Vertical, MeterOrientation::Horizontal}) {
            for (auto type : {QuickMeter::DefaultMeter, QuickMeter::ShareMeter}) {
                for (bool enabled : {true, false}) {
                    auto meter = std::make_unique<QuickMeter>();
                    meter->setPosition(QPointF(x, 0));
                    meter->setSize(QSizeF(8, 8));
                    meter->setOrientation(orientation);
                    meter->setMeterType(type);
                    meter->setDrawWhenNotEnabled(true);
                    meter->setEnabled(enabled);
                    meter->setModel(&full);
                    MeterTextureWindow::window().add(meter.get());
                    meters.push_back(std::move(meter));
                    x += 10;
                }
            }
        }
        const bool framed = MeterTextureWindow::window().waitForFrame();
        meters.clear();
        return framed && MeterTextureWindow::window().waitForFrame();
    }

    static double number(const QQuickItem* item, const char* property) { return item->property(property).toDouble(); }
};
