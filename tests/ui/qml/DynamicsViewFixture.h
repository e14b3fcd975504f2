#pragma once

#include "core/console/IConsoleLimits.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMeter.h"
#include "core/console/IStereoMeter.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/MeterTextureWindow.h"

#include <QVariant>

#include <gtest/gtest.h>

// The dynamics views over the first input channel of the M40 console. The meters of these
// views draw through the textures the process shares; they are made first in the drawing
// tests' own window, so that the windows of these tests never take them.
class DynamicsViewFixture : public ConsoleViewFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(MeterTextureWindow::ready()); }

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

    static double number(const QQuickItem* item, const char* property) { return item->property(property).toDouble(); }
};
