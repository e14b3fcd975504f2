#pragma once

#include "core/console/AudioChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IGangableChannel.h"
#include "core/gangs/IGangControllerFactory.h"

#include <memory>

namespace KestruneCore {

// The shared base of the channels that gang and send to the buses (input, bus, master and
// matrix channels), over I, the kind's own interface: the gang link with the fader lock it
// brings, and the bus sends with their copy. The kind's constructor hands over the bus sends
// and creates the gang controller.
template <typename I>
class GangableChannel : public AudioChannel<I>
{
public:
    GangableChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                    IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA, IInsert* insertB,
                    IEqualiser* equaliser, IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                    Kestrune::Core::IPanner* panner, IChannelLoadScope* channelLoadScope,
                    Kestrune::Core::DataLoadScope loadScope, QObject* parent)
        : AudioChannel<I>(consoleState, engineChannelId, channelNumber, input, valvora, output, insertA, insertB,
                          equaliser, multiBandDynamics, keyedDynamics, panner, channelLoadScope, loadScope, parent)
    {
    }

    bool gangLock() const override { return lockState() == GangLockState::Locked; }
    float gangedFaderGain() const override { return this->faderGainProperty.value(); }
    IGangController<IGangableChannel>* gangController() const override { return m_gangController.get(); }
    quint64 gangId() const override { return m_gangId; }

    void setGangId(quint64 gangId) override
    {
        if (gangId == m_gangId)
            return;
        m_gangId = gangId;
        emit this->gangIdChanged();
    }

    void notifyCurrentGangChanged() override { emit this->currentGangChanged(); }

    // While any member of the gang is held, the channel's fader is neither recalled nor
    // crossfaded: the gang moves it.
    void notifyGangLockChanged() override
    {
        if (lockState() != GangLockState::Free) {
            this->faderGainProperty.setLoadEnabled(false);
            this->faderGainProperty.crossfadeRunning().store(false);
        } else {
            this->faderGainProperty.setLoadEnabled(true);
        }
        emit this->gangLockChanged();
    }

    IChannelBusSends* busSends() const override { return m_busSends; }

    unsigned short busSendCount() const override { return m_busSends ? m_busSends->count() : 0; }

    const Kestrune::Core::ICopyableChannelBusSend* busSend(unsigned short busId) const override
    {
        if (!m_busSends)
            return nullptr;
        for (IChannelBusSend* send : m_busSends->sends()) {
            if (send && send->busId() == busId)
                return send;
        }
        return nullptr;
    }

    void setFaderTouched(bool touched) override
    {
        AudioChannel<I>::setFaderTouched(touched);
        if (m_gangController)
            m_gangController->setActive(touched);
    }

    // Another member of the gang holds its fader: this one follows the gang only.
    float gainPropertySetter(const float& gain) override
    {
        if (lockState() == GangLockState::Locked)
            return 0.0f;
        return AudioChannel<I>::gainPropertySetter(gain);
    }

    void setDefaults() override
    {
        AudioChannel<I>::setDefaults();
        if (m_gangController)
            m_gangController->leave();
        m_gangId = 0;
    }

    void copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override
    {
        if (this->isOwnCopyInterface(source))
            return;
        AudioChannel<I>::copy(source, scope, reporter);
        const auto* gangableSource = dynamic_cast<const Kestrune::Core::ICopyableGangableChannel*>(&source);
        if (!gangableSource || !scope.busSends() || !m_busSends)
            return;
        for (IChannelBusSend* send : m_busSends->sends()) {
            if (!send)
                continue;
            if (const Kestrune::Core::ICopyableChannelBusSend* from = gangableSource->busSend(send->busId()))
                send->copy(*from, scope.busSends());
        }
    }

protected:
    void setBusSends(IChannelBusSends* busSends) { m_busSends = busSends; }

    void createGangController(IGangControllerFactory* factory)
    {
        if (factory)
            m_gangController = factory->createControllerFor(static_cast<IGangableChannel*>(this));
    }

private:
    GangLockState lockState() const
    {
        return m_gangController ? m_gangController->lockState() : GangLockState::Free;
    }

    quint64 m_gangId = 0;
    IChannelBusSends* m_busSends = nullptr;
    std::unique_ptr<IGangController<IGangableChannel>> m_gangController;
};

} // namespace KestruneCore
