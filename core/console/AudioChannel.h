/*
 * Holds a strip's processing blocks as plain pointers and keeps them in step with the channel. The
 * constructor also gathers most of these pointers into one structure, which another channel reads
 * when it copies from this one. Width changes go through the base setter first and then out to the
 * input, output and inserts. A copy runs the base part, then the equaliser and dynamics order,
 * then each block that the scope asks for and both channels have.
 */
#pragma once

#include "core/console/Channel.h"
#include "core/console/CopyableAudioChannelBlocks.h"
#include "core/console/IAudioChannel.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"

namespace KestruneCore {

// The shared base of the channels that carry audio, over I, the kind's own interface: the
// processing blocks of the strip, the order of equaliser and dynamics, the width passed on
// to the blocks with sockets, and the copy of every block. The blocks belong to the console;
// a kind without a block passes null for it.
template <typename I>
class AudioChannel : public Channel<I>
{
public:
    AudioChannel(IConsoleState* consoleState, unsigned short engineChannelId, unsigned short channelNumber,
                 IInput* input, IValvora* valvora, IOutput* output, IInsert* insertA, IInsert* insertB,
                 IEqualiser* equaliser, IMultiBandDynamics* multiBandDynamics, IKeyedDynamics* keyedDynamics,
                 Kestrune::Core::IPanner* panner, IChannelLoadScope* channelLoadScope,
                 Kestrune::Core::DataLoadScope loadScope, QObject* parent)
        : Channel<I>(consoleState, engineChannelId, channelNumber, channelLoadScope, loadScope, parent)
        , m_input(input)
        , m_valvora(valvora)
        , m_output(output)
        , m_insertA(insertA)
        , m_insertB(insertB)
        , m_equaliser(equaliser)
        , m_multiBandDynamics(multiBandDynamics)
        , m_keyedDynamics(keyedDynamics)
        , m_panner(panner)
    {
        // The output block is left out of this structure, so a copy never carries it over.
        m_copyable.input = input;
        m_copyable.valvora = valvora;
        m_copyable.insertA = insertA;
        m_copyable.insertB = insertB;
        m_copyable.equaliser = equaliser;
        // The passband has no constructor argument of its own: it is reached through the
        // equaliser, so a channel without an equaliser offers none.
        m_copyable.passband = equaliser ? equaliser->passband() : nullptr;
        m_copyable.multiBandDynamics = multiBandDynamics;
        m_copyable.keyedDynamics = keyedDynamics;
        m_copyable.panner = panner;
    }

    IInput* input() const override { return m_input; }
    IValvora* valvora() const override { return m_valvora; }
    IOutput* output() const override { return m_output; }
    IInsert* insertA() const override { return m_insertA; }
    IInsert* insertB() const override { return m_insertB; }
    IEqualiser* equaliser() const override { return m_equaliser; }
    IMultiBandDynamics* multiBandDynamics() const override { return m_multiBandDynamics; }
    IKeyedDynamics* keyedDynamics() const override { return m_keyedDynamics; }
    Kestrune::Core::IPanner* panner() const override { return m_panner; }

    // The members inherited from Channel<I> need this-> because the base depends on the template
    // parameter and plain names would not be looked up in it.
    Kestrune::Core::EqDynamicsOrder eqDynOrder() const override { return this->eqDynamicsOrderProperty.value(); }
    // Points into this object, so the result is valid only while the channel lives.
    const Kestrune::Core::CopyableAudioChannelBlocks* copyable() const override { return &m_copyable; }

    // A width change un-solos the channel; every block with sockets then takes the width the
    // channel holds, whether it changed or not.
    bool audioModeSetter(const Kestrune::Core::ChannelMode& mode) override
    {
        // This has to run before the base setter, because afterwards the getter would no longer
        // give the old width to compare with. A forced update counts as a change: setting Stereo
        // on a soloed channel that is already Stereo still drops the solo.
        if ((mode != this->audioModeGetter() || this->forceUpdate()) && this->soloed())
            this->dropSolo();
        const bool changed = Channel<I>::audioModeSetter(mode);
        // Read back instead of reusing the argument, so that the blocks follow what the base
        // setter actually kept.
        const Kestrune::Core::ChannelMode held = this->audioModeGetter();
        if (m_input)
            m_input->setStereoMode(held);
        if (m_output)
            m_output->setStereoMode(held);
        if (m_insertA)
            m_insertA->setStereoMode(held);
        if (m_insertB)
            m_insertB->setStereoMode(held);
        return changed;
    }

    void setDefaults() override
    {
        Channel<I>::setDefaults();
        this->eqDynamicsOrderProperty.setValue(Kestrune::Core::EqDynamicsOrder::EqualiserFirst, this->forceUpdate(),
                                               Kestrune::Common::ValueChangeReason::Defaults);
    }

    void copy(const Kestrune::Core::ICopyableChannel& source, const Kestrune::Core::ChannelCopyScope& scope,
              Kestrune::Core::ICopyLimitReporter* reporter) override
    {
        // Copying a channel onto itself ends here, before any property or block is touched.
        if (this->isOwnCopyInterface(source))
            return;
        Channel<I>::copy(source, scope, reporter);
        // The cast gives null for a source without the audio interface. Such a source, like a copy
        // onto a solo channel, transfers the base part only.
        const auto* audioSource = dynamic_cast<const Kestrune::Core::ICopyableAudioChannel*>(&source);
        if (this->channelType() == ChannelType::Solo || !audioSource)
            return;
        // Done ahead of the block check below, so a source that offers no block structure still
        // passes on its order.
        if (scope.eqDynOrder())
            this->eqDynamicsOrderProperty.setValue(audioSource->eqDynOrder(), false,
                                                   Kestrune::Common::ValueChangeReason::Copy);

        const Kestrune::Core::CopyableAudioChannelBlocks* from = audioSource->copyable();
        if (!from)
            return;
        // Each block is copied on its own three conditions: the scope names it, the source has it
        // and this channel has it. If the source has an input but a null valvora, the input is
        // copied, the valvora is skipped and the inserts still follow.
        if (scope.input() && from->input && m_input)
            m_input->copy(*from->input, scope.input());
        if (scope.valvora() && from->valvora && m_valvora)
            m_valvora->copy(*from->valvora, scope.valvora(), reporter);
        if (scope.insertA() && from->insertA && m_insertA)
            m_insertA->copy(*from->insertA, scope.insertA());
        if (scope.insertB() && from->insertB && m_insertB)
            m_insertB->copy(*from->insertB, scope.insertB());
        if (scope.equaliser() && from->equaliser && m_equaliser)
            m_equaliser->copy(*from->equaliser, scope.equaliser(), reporter);
        // The passband has its own scope entry, so it can be copied without the rest of the
        // equaliser and the other way round. The target is looked up through this channel's
        // equaliser, hence the two null checks.
        if (scope.passband() && from->passband && m_equaliser && m_equaliser->passband())
            m_equaliser->passband()->copy(*from->passband, scope.passband());
        if (scope.multibandDynamics() && from->multiBandDynamics && m_multiBandDynamics)
            m_multiBandDynamics->copy(*from->multiBandDynamics, scope.multibandDynamics(), reporter);
        if (scope.keyedDynamics() && from->keyedDynamics && m_keyedDynamics)
            m_keyedDynamics->copy(*from->keyedDynamics, scope.keyedDynamics());
        if (scope.pan() && from->panner && m_panner)
            m_panner->copy(*from->panner, scope.pan());
    }

private:
    // Set once by the constructor and not reassigned here, so these pointers and those in
    // m_copyable keep naming the same blocks.
    IInput* m_input;
    IValvora* m_valvora;
    IOutput* m_output;
    IInsert* m_insertA;
    IInsert* m_insertB;
    IEqualiser* m_equaliser;
    IMultiBandDynamics* m_multiBandDynamics;
    IKeyedDynamics* m_keyedDynamics;
    Kestrune::Core::IPanner* m_panner;
    Kestrune::Core::CopyableAudioChannelBlocks m_copyable;
};

} // namespace KestruneCore
