/*
 * Records what a caller asks a channel factory for without building a channel. Each create method
 * passes its common arguments to record, which reads the address builder at once, appends a Call
 * and uses that entry's own address as the token; the method returns the token cast to the
 * interface it owes. The input and solo methods then add their extra arguments to the stored
 * entry. A returned pointer leads to a Call, so it may be matched against calls but not
 * dereferenced as a channel.
 */
#pragma once

#include "core/console/IChannelFactory.h"
#include "core/console/ISoloChannelOscAddressBuilder.h"

#include <QPointer>
#include <QString>

#include <deque>

// Notes every channel it is asked for with what it was handed and what the root builder said
// at that moment, and answers a distinct token per call. The tokens only stand for channels:
// they are compared, never used.
class RecordingChannelFactory : public KestruneCore::IChannelFactory
{
    Q_OBJECT

public:
    // One create request. Fields that a kind of channel does not take keep their defaults, such as
    // bus for an input channel or soloables for a bus.
    struct Call
    {
        QString kind;
        unsigned short channelNumber = 0;
        quint16 engineChannelId = 0;
        // The text at the time of the call; later changes to the builder do not alter it.
        QString address;
        // Turns null when the builder is deleted, so a test can see whether it is still alive.
        QPointer<QObject> builder;
        // Plain copy of the parent at the time of the call, which can still be compared with the
        // expected owner after the builder is gone.
        QObject* builderParent = nullptr;
        KestruneCore::IBus* bus = nullptr;
        KestruneCore::IConsoleState* consoleState = nullptr;
        QObject* parent = nullptr;
        // Shared ownership: a stored call keeps its automixer alive.
        std::shared_ptr<Kestrune::Core::IAutomixer> automixer;
        KestruneCore::SoloBusType soloBusType{};
        std::vector<KestruneCore::ISoloable*> soloables;
        bool registerWithSoloController = false;
        void* token = nullptr;
    };

    KestruneCore::IInputChannel* createInputChannel(KestruneCore::IChannelOscAddressBuilder* builder,
                                                    unsigned short channelNumber,
                                                    KestruneCore::IConsoleState* consoleState,
                                                    const std::shared_ptr<Kestrune::Core::IAutomixer>& automixer,
                                                    QObject* parent) override
    {
        // Must stay a reference: it points into calls, so the next line completes the stored entry
        // and not a copy.
        Call& call = record("input", builder, channelNumber, nullptr, consoleState, parent);
        call.automixer = automixer;
        // A cast from void* leaves the address as it is, so the returned pointer, compared as
        // void*, equals the token of its Call.
        return static_cast<KestruneCore::IInputChannel*>(call.token);
    }
    KestruneCore::IBusChannel* createBusChannel(KestruneCore::IChannelOscAddressBuilder* builder,
                                                unsigned short channelNumber, KestruneCore::IBus* bus,
                                                KestruneCore::IConsoleState* consoleState, QObject* parent) override
    {
        return static_cast<KestruneCore::IBusChannel*>(
            record("bus", builder, channelNumber, bus, consoleState, parent).token);
    }
    KestruneCore::IControlGroupChannel* createControlGroupChannel(KestruneCore::IChannelOscAddressBuilder* builder,
                                                                  unsigned short channelNumber,
                                                                  KestruneCore::IConsoleState* consoleState,
                                                                  QObject* parent) override
    {
        return static_cast<KestruneCore::IControlGroupChannel*>(
            record("control group", builder, channelNumber, nullptr, consoleState, parent).token);
    }
    // Returns the same interface as createBusChannel, so it is the kind text that tells master,
    // matrix and bus requests apart.
    KestruneCore::IBusChannel* createMasterChannel(KestruneCore::IChannelOscAddressBuilder* builder,
                                                   unsigned short channelNumber, KestruneCore::IBus* bus,
                                                   KestruneCore::IConsoleState* consoleState, QObject* parent) override
    {
        return static_cast<KestruneCore::IBusChannel*>(
            record("master", builder, channelNumber, bus, consoleState, parent).token);
    }
    KestruneCore::IBusChannel* createMatrixChannel(KestruneCore::IChannelOscAddressBuilder* builder,
                                                   unsigned short channelNumber, KestruneCore::IBus* bus,
                                                   KestruneCore::IConsoleState* consoleState, QObject* parent) override
    {
        return static_cast<KestruneCore::IBusChannel*>(
            record("matrix", builder, channelNumber, bus, consoleState, parent).token);
    }
    KestruneCore::ISoloChannel* createSoloChannel(KestruneCore::ISoloChannelOscAddressBuilder* builder,
                                                  unsigned short channelNumber,
                                                  KestruneCore::IConsoleState* consoleState,
                                                  KestruneCore::SoloBusType soloBusType,
                                                  const std::vector<KestruneCore::ISoloable*>& soloables,
                                                  bool registerWithSoloController, QObject* parent) override
    {
        Call& call = record("solo", builder, channelNumber, nullptr, consoleState, parent);
        call.soloBusType = soloBusType;
        // Copies the list, so it outlasts the caller's vector; the pointers in it are still
        // borrowed.
        call.soloables = soloables;
        call.registerWithSoloController = registerWithSoloController;
        return static_cast<KestruneCore::ISoloChannel*>(call.token);
    }

    // A deque because push_back leaves references to existing elements valid, on which the tokens
    // and the references returned by record both rely; a vector could move its elements as it
    // grows. Removing an entry ends its token.
    std::deque<Call> calls;

private:
    Call& record(const QString& kind, KestruneCore::IChannelOscAddressBuilder* builder, unsigned short channelNumber,
                 KestruneCore::IBus* bus, KestruneCore::IConsoleState* consoleState, QObject* parent)
    {
        Call call;
        call.kind = kind;
        call.channelNumber = channelNumber;
        // A null builder is accepted: the id stays 0, the address stays empty and both builder
        // fields stay null.
        if (builder) {
            call.engineChannelId = builder->engineChannelId();
            call.address = builder->build().address();
            // The cast gives null for a builder that is not a QObject, which is why the parent is
            // read only after a check.
            call.builder = dynamic_cast<QObject*>(builder);
            call.builderParent = call.builder ? call.builder->parent() : nullptr;
        }
        call.bus = bus;
        call.consoleState = consoleState;
        call.parent = parent;
        // The push stores a copy, so the token can be set only afterwards and on the stored
        // element; the address of the local would end with this method.
        calls.push_back(call);
        // The address of the recorded call is unique and stable in a deque.
        calls.back().token = &calls.back();
        return calls.back();
    }
};
