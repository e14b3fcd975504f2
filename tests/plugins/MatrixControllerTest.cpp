/*
 * Checks how plug-ins read and change the gain and enabled state of matrix sends, which they
 * address by input number and bus number. Each test builds the whole console, hands its matrix
 * inputs to a controller and compares the controller's answers with the send objects themselves.
 * Requests made in the test's own thread have taken effect when the call returns. Those from a
 * plug-in thread wait in a queue until the inputs' thread runs them, so such tests wait for the
 * last request before they check.
 */
#include "plugins/MatrixController.h"

#include "core/console/IMatrixBusSend.h"
#include "tests/plugins/EndedObjectStorage.h"
#include "tests/plugins/PluginThread.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <gtest/gtest.h>

using Kestrune::Core::MatrixController;
using KestruneCore::IMatrixBusSend;
using KestruneCore::IMatrixInput;

namespace {

// The console's real matrix inputs with their real sends to the matrix channels.
class MatrixControllerTest : public ConnectedConsoleFixture
{
protected:
    IMatrixBusSend* sendOf(std::size_t input, std::size_t send) const
    {
        return inputs.at(input)->matrixBusSends().at(send);
    }

    // The sends learn their bus numbers from the matrix channels, so the whole console is built.
    MatrixControllerTest()
    {
        // The inputs can be copied only once the console is built, and the controller is then made
        // from that finished list.
        buildConsole();
        inputs = matrixInputs;
        controller = std::make_unique<MatrixController>(inputs);
    }

    std::vector<IMatrixInput*> inputs;
    std::unique_ptr<MatrixController> controller;
};

TEST_F(MatrixControllerTest, ReadsFindTheInputAndTheSendByNumber)
{
    ASSERT_GE(inputs.size(), 3u);
    ASSERT_GE(inputs[2]->matrixBusSends().size(), 2u);
    inputs[2]->setName(QStringLiteral("Band"));
    // sendOf counts positions from 0, while the controller goes by inputNumber and busNumber, so
    // both numbers are read from the objects and not assumed.
    IMatrixBusSend* send = sendOf(2, 1);
    send->setGain(-6.0f);
    send->setEnabled(true);
    const quint16 input = inputs[2]->inputNumber();

    EXPECT_EQ(controller->getInputName(input), QStringLiteral("Band"));
    EXPECT_EQ(controller->getSendGain(input, send->busNumber()), -6.0f);
    EXPECT_TRUE(controller->getSendEnabled(input, send->busNumber()));
    // The same bus number on another input is another send.
    EXPECT_EQ(controller->getSendGain(inputs[1]->inputNumber(), send->busNumber()), sendOf(1, 1)->gain());
}

TEST_F(MatrixControllerTest, WhatDoesNotExistReadsEmptyAndItsRequestsDoNothing)
{
    const quint16 input = inputs[0]->inputNumber();
    const quint16 missingSend = 999;
    const quint16 missingInput = 999;
    // One gain serves as the reference for all sends below, which relies on every send starting
    // with the same gain.
    const float gainBefore = sendOf(0, 0)->gain();

    EXPECT_EQ(controller->getInputName(missingInput), QString());
    EXPECT_EQ(controller->getSendGain(input, missingSend), 0.0f);
    EXPECT_FALSE(controller->getSendEnabled(input, missingSend));
    EXPECT_EQ(controller->getSendGain(missingInput, sendOf(0, 0)->busNumber()), 0.0f);

    controller->setSendGain(input, missingSend, 3.0f);
    controller->setSendEnabled(missingInput, sendOf(0, 0)->busNumber(), true);
    // Looking at every send also catches a request that landed on a wrong one.
    for (IMatrixInput* each : inputs) {
        for (IMatrixBusSend* send : each->matrixBusSends()) {
            EXPECT_EQ(send->gain(), gainBefore);
            EXPECT_FALSE(send->enabled());
        }
    }
}

TEST_F(MatrixControllerTest, RequestsReachTheSendThroughItsLimits)
{
    IMatrixBusSend* send = sendOf(3, 2);
    const quint16 input = inputs[3]->inputNumber();
    // 20 lies above the upper limit of the send, so 10 arrives.
    controller->setSendGain(input, send->busNumber(), 20.0f);
    EXPECT_EQ(send->gain(), 10.0f);
    controller->setSendEnabled(input, send->busNumber(), true);
    EXPECT_TRUE(send->enabled());
}

TEST_F(MatrixControllerTest, RequestsFromThePluginThreadRunInTheInputsThreadInOrder)
{
    IMatrixBusSend* send = sendOf(0, 0);
    const float before = send->gain();
    const quint16 input = inputs[0]->inputNumber();
    PluginThread plugins;
    float readBack = 1.0f;
    plugins.run([&] {
        controller->setSendGain(input, send->busNumber(), -20.0f);
        controller->setSendGain(input, send->busNumber(), -12.0f);
        controller->setSendEnabled(input, send->busNumber(), true);
        readBack = controller->getSendGain(input, send->busNumber());
    });
    // The read follows the requests directly but still gets the old gain, because they have not
    // yet run in the inputs' thread.
    EXPECT_EQ(readBack, before);

    // Enabling was requested last, so once it shows, both gains have been applied, and -12 proves
    // that they kept their order.
    ASSERT_TRUE(waitUntil([send] { return send->enabled(); }));
    EXPECT_EQ(send->gain(), -12.0f);
}

TEST_F(MatrixControllerTest, ARequestQueuedBeforeTheControllerEndsStillRunsWithoutIt)
{
    IMatrixBusSend* send = sendOf(1, 0);
    const quint16 input = inputs[1]->inputNumber();
    EndedObjectStorage<MatrixController> storage;
    MatrixController* gone = storage.make(inputs);
    PluginThread plugins;
    plugins.run([&] {
        gone->setSendGain(input, send->busNumber(), -9.0f);
        gone->setSendEnabled(input, send->busNumber(), true);
    });
    // The controller ends while both requests are still queued, so they must carry all they need
    // and not reach back to it.
    storage.end();

    ASSERT_TRUE(waitUntil([send] { return send->enabled(); }));
    EXPECT_EQ(send->gain(), -9.0f);
}

TEST_F(MatrixControllerTest, AnswersToItsInterfaceName)
{
    QObject* object = controller.get();
    // The lookup returns an untyped pointer, so it must already be the address of the interface
    // part of the object.
    EXPECT_EQ(static_cast<Kestrune::IMatrixController*>(object->qt_metacast("IMatrixController")),
              static_cast<Kestrune::IMatrixController*>(controller.get()));
}

} // namespace
