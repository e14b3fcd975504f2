#pragma once

#include "plugins/api/InterfaceChannelType.h"

#include <QObject>

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

namespace Kestrune {
class IConsolePropertyChangeListener;
class ISnapshotChangeListener;
class IGraphicsEqualiserChangeListener;
class IMatrixChangeListener;
class IChannelChangeListener;
class IChannelInputChangeListener;
class IChannelInsertChangeListener;
class IChannelEqualiserChangeListener;
class IChannelBusSendChangeListener;
class IChannelDynamicsChangeListener;
} // namespace Kestrune

namespace KestruneCore {
class IAudioChannel;
class IChannel;
class IDynamicsProcessor;
class IEqualiserBand;
class IControlGroupChannel;
class IGangableChannel;
class IGraphicEqualiser;
class IInputChannel;
class IMatrixInput;
class ISession;
class ISnapshotManager;
} // namespace KestruneCore

namespace Kestrune::Core {

// Turns the change signals of the console model into callbacks of the listeners that core
// plug-ins register. It lives in the plug-in thread: every connection has the bridge as its
// context, so changes made in other threads reach the listeners there, in the order made.
// Each listener is asked isListening right before each callback.
class CommunicationBridge : public QObject
{
    Q_OBJECT
public:
    explicit CommunicationBridge(QObject* parent = nullptr);

    void registerListener(const std::shared_ptr<IConsolePropertyChangeListener>& listener);
    void registerListener(const std::shared_ptr<ISnapshotChangeListener>& listener);
    void registerListener(const std::shared_ptr<IGraphicsEqualiserChangeListener>& listener);
    void registerListener(const std::shared_ptr<IMatrixChangeListener>& listener);
    void registerListener(const std::shared_ptr<IChannelChangeListener>& listener);
    void registerListener(const std::shared_ptr<IChannelInputChangeListener>& listener);
    void registerListener(const std::shared_ptr<IChannelInsertChangeListener>& listener);
    void registerListener(const std::shared_ptr<IChannelEqualiserChangeListener>& listener);
    void registerListener(const std::shared_ptr<IChannelBusSendChangeListener>& listener);
    void registerListener(const std::shared_ptr<IChannelDynamicsChangeListener>& listener);

    // Once: connects every channel, block, graphic equaliser and matrix input the session
    // holds now, and the session-wide signals. Later calls do nothing.
    void registerSession(KestruneCore::ISession* session);
    // Once: connects the six snapshot signals. Later calls do nothing.
    void registerSnapshotManager(KestruneCore::ISnapshotManager* snapshotManager);

    void registerControlGroup(KestruneCore::IControlGroupChannel* controlGroup);
    void registerConsole(KestruneCore::ISession* session);
    void registerIChannel(KestruneCore::IChannel* channel);
    void registerInputChannel(KestruneCore::IInputChannel* channel);
    // A bus, the master or a matrix channel: its channel and audio-block signals, and the
    // bus sends of a channel that has them (matrix channels report none).
    void registerChannel(KestruneCore::IAudioChannel* channel);
    void registerAudioChannel(KestruneCore::IAudioChannel* channel);
    // The channel's bus sends: enabled, gain and pan balance of each.
    void registerGangableChannel(KestruneCore::IGangableChannel* channel);
    void registerGraphicEQ(KestruneCore::IGraphicEqualiser* graphicEqualiser);
    void registerMatrixInput(KestruneCore::IMatrixInput* matrixInput);
    // The band's number is fixed when connected.
    void connectEqualiserBandSignals(KestruneCore::IAudioChannel* channel, KestruneCore::IEqualiserBand* band);
    // The processor's number is fixed when connected.
    void connectDynamicProcessorSignals(KestruneCore::IAudioChannel* channel,
                                        KestruneCore::IDynamicsProcessor* processor);

    static InterfaceChannelType convertCoreChannelType(const KestruneCore::IChannel* channel);

private:
    // Calls the callback on every listener of the list that wants callbacks now. What a
    // listener throws is logged with the callback's name, and the next listener is called.
    template <typename Listener, typename Callback>
    static void deliver(const char* callbackName, const std::vector<std::shared_ptr<Listener>>& listeners,
                        const Callback& callback)
    {
        // By position and up to the count at the start: a callback may register another
        // listener, which the list then gains while it is walked.
        const std::size_t count = listeners.size();
        for (std::size_t index = 0; index < count; ++index) {
            const std::shared_ptr<Listener> listener = listeners[index];
            try {
                if (listener->isListening())
                    callback(*listener);
            } catch (const std::exception& error) {
                warnListenerThrew(callbackName, error.what());
            } catch (...) {
                warnListenerThrew(callbackName, nullptr);
            }
        }
    }
    static void warnListenerThrew(const char* callback, const char* what);
    // The same for a change of one channel: the callback gets the channel's kind and number
    // as they are when the change is delivered.
    template <typename Listener, typename Callback>
    static void deliverFor(const char* callbackName, const std::vector<std::shared_ptr<Listener>>& listeners,
                           const KestruneCore::IChannel* channel, const Callback& callback);
    // Connects a signal whose first value a channel callback passes on, converted to the
    // callback's parameter type.
    template <typename Listener, typename Object, typename Sender, typename First, typename... Rest, typename Value>
    static void relay(CommunicationBridge* bridge, Object* sender, void (Sender::*signal)(First, Rest...),
                      KestruneCore::IChannel* channel, const std::vector<std::shared_ptr<Listener>>& listeners,
                      void (Listener::*callback)(InterfaceChannelType, quint16, Value), const char* callbackName);
    // The same for a callback that carries a band or processor number fixed when connected.
    template <typename Listener, typename Object, typename Sender, typename First, typename... Rest, typename Value>
    static void relay(CommunicationBridge* bridge, Object* sender, void (Sender::*signal)(First, Rest...),
                      KestruneCore::IChannel* channel, quint16 part,
                      const std::vector<std::shared_ptr<Listener>>& listeners,
                      void (Listener::*callback)(InterfaceChannelType, quint16, quint16, Value),
                      const char* callbackName);
    template <typename Listener>
    static void append(std::vector<std::shared_ptr<Listener>>& listeners, const std::shared_ptr<Listener>& listener);

    KestruneCore::ISession* m_session = nullptr;
    KestruneCore::ISnapshotManager* m_snapshotManager = nullptr;
    std::vector<std::shared_ptr<IConsolePropertyChangeListener>> m_consolePropertyListeners;
    std::vector<std::shared_ptr<ISnapshotChangeListener>> m_snapshotListeners;
    std::vector<std::shared_ptr<IGraphicsEqualiserChangeListener>> m_graphicEqualiserListeners;
    std::vector<std::shared_ptr<IMatrixChangeListener>> m_matrixListeners;
    std::vector<std::shared_ptr<IChannelChangeListener>> m_channelListeners;
    std::vector<std::shared_ptr<IChannelInputChangeListener>> m_channelInputListeners;
    std::vector<std::shared_ptr<IChannelInsertChangeListener>> m_insertListeners;
    std::vector<std::shared_ptr<IChannelEqualiserChangeListener>> m_equaliserListeners;
    std::vector<std::shared_ptr<IChannelBusSendChangeListener>> m_busSendListeners;
    std::vector<std::shared_ptr<IChannelDynamicsChangeListener>> m_dynamicsListeners;
};

} // namespace Kestrune::Core
