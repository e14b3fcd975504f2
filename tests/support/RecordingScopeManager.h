/*
 * Plays the scope manager for tests, answering whether a piece of data may load from a table the
 * test fills and logging each question. Apart from the matrix input one, the predicates pass a
 * name to a private helper: askFor reads the channel type and number off the object and hands them
 * to ask, while askObject logs the snapshot id alone. The log line is written first and the name
 * is then looked up through answerFor, so refused questions are logged too. Registrations go to
 * separate lists of pointers and do not affect the answers.
 */
#pragma once

#include "core/console/IAudioChannel.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"
#include "core/session/IScopeManager.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A scope manager that answers each predicate from `answers` (by the predicate's name in
// the log), or with `answer` when the name has none, and keeps each question as
// "predicate(channel type, channel number, snapshot id)" and each registration, in order.
// The processing-block predicates log under "equaliser", "equaliserBand", "passband",
// "panner", "dynamicsProcessor", "multiBandDynamics", "keyedDynamics", "valvora", "insert"
// and "output"; the input-stage ones under "input", "inputTrim", "inputDelay",
// "inputBalanceAndWidth" and "inputGainTracking"; the channel ones under "inputChannel",
// "busChannel", "channelName", "channelStereo", "channelAmm", "channelGain", "channelMute",
// "channelSoloBus", "gangs", "eqDynamicsOrder", "busMode" and "crossfade".
class RecordingScopeManager : public KestruneCore::IScopeManager
{
    Q_OBJECT

public:
    using IScopeManager::IScopeManager;

    bool dataLoadingIsEnabledForChannelInputRoute(KestruneCore::ChannelType type, quint16 number,
                                                  quint64 snapshotId) override
    {
        // The channel type is logged as its integer value, so type 0, channel 3, snapshot 7 gives
        // "channelInputRoute(0, 3, 7)".
        return ask("channelInputRoute", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForPreProcessingInsert(KestruneCore::ChannelType type, quint16 number,
                                                    quint64 snapshotId) override
    {
        // Pre and post inserts have names of their own, apart from "insert" for the overload that
        // takes an IInsert, so a test can refuse one and allow the others.
        return ask("preProcessingInsert", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForPostProcessingInsert(KestruneCore::ChannelType type, quint16 number,
                                                     quint64 snapshotId) override
    {
        return ask("postProcessingInsert", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForKeyedDynamics(KestruneCore::ChannelType type, quint16 number,
                                              quint64 snapshotId) override
    {
        // The overload taking an IKeyedDynamics uses this same name. One entry in answers governs
        // both, and for the same channel and snapshot their log lines are identical.
        return ask("keyedDynamics", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForDirectOuts(KestruneCore::ChannelType type, quint16 number,
                                           quint64 snapshotId) override
    {
        return ask("directOuts", type, number, snapshotId);
    }
    bool dataLoadingIsEnabledForMatrixInput(quint16 number, quint64 snapshotId) override
    {
        // A matrix input is asked about by number without a channel type, so the line is built
        // here with two values, as in "matrixInput(2, 7)", and ask is not used.
        calls << QStringLiteral("matrixInput(%1, %2)").arg(number).arg(snapshotId);
        return answerFor(QStringLiteral("matrixInput"));
    }

    bool dataLoadingIsEnabledFor(KestruneCore::IEqualiser* equaliser, quint64 snapshotId) override
    {
        // The dataLoadingIsEnabledFor overloads differ by the pointer's declared type, which picks
        // the name at compile time: passing an IEqualiserBand* logs "equaliserBand". The object's
        // own channel type and number supply the rest of the line.
        return askFor("equaliser", equaliser, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IEqualiserBand* band, quint64 snapshotId) override
    {
        return askFor("equaliserBand", band, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IPassband* passband, quint64 snapshotId) override
    {
        return askFor("passband", passband, snapshotId);
    }
    bool dataLoadingIsEnabledFor(Kestrune::Core::IPanner* panner, quint64 snapshotId) override
    {
        return askFor("panner", panner, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IDynamicsProcessor* processor, quint64 snapshotId) override
    {
        return askFor("dynamicsProcessor", processor, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IMultiBandDynamics* dynamics, quint64 snapshotId) override
    {
        return askFor("multiBandDynamics", dynamics, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IKeyedDynamics* dynamics, quint64 snapshotId) override
    {
        return askFor("keyedDynamics", dynamics, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IValvora* valvora, quint64 snapshotId) override
    {
        return askFor("valvora", valvora, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IInsert* insert, quint64 snapshotId) override
    {
        return askFor("insert", insert, snapshotId);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IOutput* output, quint64 snapshotId) override
    {
        return askFor("output", output, snapshotId);
    }

    // The whole input and its trim, delay, balance and gain tracking are separate questions about
    // the same IInput. With answers holding "inputTrim" as false and answer true, the trim is
    // refused while the input itself is still allowed; no name implies another.
    bool dataLoadingIsEnabledFor(KestruneCore::IInput* input, quint64 id) override { return askFor("input", input, id); }
    bool dataLoadingIsEnabledForInputTrim(KestruneCore::IInput* input, quint64 id) override
    {
        return askFor("inputTrim", input, id);
    }
    bool dataLoadingIsEnabledForInputDelay(KestruneCore::IInput* input, quint64 id) override
    {
        return askFor("inputDelay", input, id);
    }
    bool dataLoadingIsEnabledForInputBalanceAndWidth(KestruneCore::IInput* input, quint64 id) override
    {
        return askFor("inputBalanceAndWidth", input, id);
    }
    bool dataLoadingIsEnabledForInputGainTracking(KestruneCore::IInput* input, quint64 id) override
    {
        return askFor("inputGainTracking", input, id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IInputChannel* channel, quint64 id) override
    {
        return askFor("inputChannel", channel, id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IBusChannel* channel, quint64 id) override
    {
        return askFor("busChannel", channel, id);
    }
    bool dataLoadingIsEnabledForChannelName(KestruneCore::IChannel* channel, quint64 id) override
    {
        // The control group overload of this method logs as "controlGroupName", so the two kinds
        // of channel name can be answered differently.
        return askFor("channelName", channel, id);
    }
    bool dataLoadingIsEnabledForChannelStereo(KestruneCore::IChannel* channel, quint64 id) override
    {
        return askFor("channelStereo", channel, id);
    }
    bool dataLoadingIsEnabledForChannelAmm(KestruneCore::IChannel* channel, quint64 id) override
    {
        return askFor("channelAmm", channel, id);
    }
    bool dataLoadingIsEnabledForChannelGain(KestruneCore::IChannel* channel, quint64 id) override
    {
        return askFor("channelGain", channel, id);
    }
    bool dataLoadingIsEnabledForChannelMute(KestruneCore::IChannel* channel, quint64 id) override
    {
        return askFor("channelMute", channel, id);
    }
    bool dataLoadingIsEnabledForChannelSoloBus(KestruneCore::IChannel* channel, quint64 id) override
    {
        return askFor("channelSoloBus", channel, id);
    }
    bool dataLoadingIsEnabledForGangs(KestruneCore::IChannel* channel, quint64 id) override
    {
        return askFor("gangs", channel, id);
    }
    bool dataLoadingIsEnabledForEqDynamicsOrder(KestruneCore::IAudioChannel* channel, quint64 id) override
    {
        return askFor("eqDynamicsOrder", channel, id);
    }
    bool dataLoadingIsEnabledForBusMode(KestruneCore::IBusChannel* channel, quint64 id) override
    {
        return askFor("busMode", channel, id);
    }
    // Goes through the same table, so with the default answer of true, crossfade counts as enabled
    // unless "crossfade" is set to false.
    bool crossfadeEnabled(KestruneCore::IChannel* channel, quint64 id) override { return askFor("crossfade", channel, id); }

    // Predicates on objects without a channel log as "name(snapshot id)".
    bool dataLoadingIsEnabledFor(KestruneCore::IChannelBusSend* send, quint64 id) override
    {
        // A bus send does report a channel type and number, so it goes through askFor and logs
        // three values, unlike the askObject predicates that follow.
        return askFor("channelBusSend", send, id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IGraphicEqualiser*, quint64 id) override
    {
        // The pointer is unnamed and not read, so questions about two different equalisers with
        // one snapshot id give the same line, such as "graphicEqualiser(7)".
        return askObject("graphicEqualiser", id);
    }
    bool dataLoadingIsEnabledFor(Kestrune::Core::IGraphicEqualiserBand*, quint64 id) override
    {
        return askObject("graphicEqualiserBand", id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IMatrixBusSend*, quint64 id) override
    {
        return askObject("matrixBusSend", id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IEffect*, quint64 id) override { return askObject("effect", id); }
    bool dataLoadingIsEnabledFor(Kestrune::Core::IAutomixer*, quint64 id) override
    {
        return askObject("automixer", id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IControlGroupChannel* channel, quint64 id) override
    {
        // Control groups also carry a channel type and number, hence askFor here and in the three
        // control group predicates further down.
        return askFor("controlGroupChannel", channel, id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::ISoloChannel*, quint64 id) override
    {
        return askObject("soloChannel", id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::IReceiverSocket*, quint64 id) override
    {
        return askObject("receiverSocket", id);
    }
    bool dataLoadingIsEnabledFor(KestruneCore::ISenderSocket*, quint64 id) override
    {
        return askObject("senderSocket", id);
    }
    bool dataLoadingIsEnabledForChannelName(KestruneCore::IControlGroupChannel* channel, quint64 id) override
    {
        return askFor("controlGroupName", channel, id);
    }
    bool dataLoadingIsEnabledForControlGroupMembers(KestruneCore::IControlGroupChannel* channel, quint64 id) override
    {
        return askFor("controlGroupMembers", channel, id);
    }
    bool dataLoadingIsEnabledForControlGroupMode(KestruneCore::IControlGroupChannel* channel, quint64 id) override
    {
        return askFor("controlGroupMode", channel, id);
    }
    bool dataLoadingIsEnabledForGraphicEqualiserGang(KestruneCore::IGraphicEqualiser*, quint64 id) override
    {
        return askObject("graphicEqualiserGang", id);
    }
    bool dataLoadingIsEnabledForDelayTapTempoEnabled(KestruneCore::IEffect*, quint64 id) override
    {
        return askObject("delayTapTempoEnabled", id);
    }

    // Each register call appends the pointer without checking for duplicates, so registering an
    // object twice lists it twice. The lists do not own the objects, and nothing is added to
    // calls, so the order between registrations and questions is not kept.
    void registerEffect(KestruneCore::IEffect* effect) override { effects << effect; }
    void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) override { receivers << socket; }
    void registerSenderSocket(KestruneCore::ISenderSocket* socket) override { senders << socket; }
    void registerInputChannel(KestruneCore::IInputChannel* channel) override { inputChannels << channel; }
    void registerBusChannel(KestruneCore::IBusChannel* channel) override { busChannels << channel; }
    void registerControlGroupChannel(KestruneCore::IControlGroupChannel* channel) override
    {
        controlGroupChannels << channel;
    }
    void registerGraphicEqualiser(KestruneCore::IGraphicEqualiser* equaliser) override
    {
        graphicEqualisers << equaliser;
    }
    void registerMatrixInput(KestruneCore::IMatrixInput* input) override { matrixInputs << input; }

    // value() returns the entry when the name is present and answer otherwise, without adding a
    // key to the table. With answer true and answers holding "insert" as false, "insert" gives
    // false and "panner" gives true.
    bool answerFor(const QString& predicate) const { return answers.value(predicate, answer); }

    // Defaults to true, so a new manager allows everything a test has not refused.
    bool answer = true;
    // Keys are the bare predicate names, such as "inputTrim", without the bracketed part seen in
    // the log; a key that matches no name has no effect.
    QHash<QString, bool> answers;
    QStringList calls;
    QList<KestruneCore::IEffect*> effects;
    QList<KestruneCore::IReceiverSocket*> receivers;
    QList<KestruneCore::ISenderSocket*> senders;
    QList<KestruneCore::IInputChannel*> inputChannels;
    QList<KestruneCore::IBusChannel*> busChannels;
    QList<KestruneCore::IControlGroupChannel*> controlGroupChannels;
    QList<KestruneCore::IGraphicEqualiser*> graphicEqualisers;
    QList<KestruneCore::IMatrixInput*> matrixInputs;

private:
    bool ask(const char* predicate, KestruneCore::ChannelType type, quint16 number, quint64 snapshotId)
    {
        // Each arg() fills the lowest-numbered marker left, so the chain must follow the order
        // name, type, number, snapshot. Type 2, channel 14 and snapshot 5 give "directOuts(2, 14,
        // 5)".
        calls << QStringLiteral("%1(%2, %3, %4)").arg(predicate).arg(int(type)).arg(number).arg(snapshotId);
        return answerFor(QString::fromLatin1(predicate));
    }

    bool askObject(const char* predicate, quint64 snapshotId)
    {
        calls << QStringLiteral("%1(%2)").arg(predicate).arg(snapshotId);
        return answerFor(QString::fromLatin1(predicate));
    }

    // Works for a type that has channelType() and channelNumber(), with no shared base needed. The
    // block is dereferenced, so it must not be null, and its full definition must be known, which
    // is why the channel and processing headers are included above.
    template <typename Block>
    bool askFor(const char* predicate, Block* block, quint64 snapshotId)
    {
        return ask(predicate, block->channelType(), block->channelNumber(), snapshotId);
    }
};
