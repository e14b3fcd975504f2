/*
 * Gives the gang tests real channels, graphic equalisers and a gang manager, while the test itself
 * chooses the links between members. A derived fixture fills the two link callbacks, and the
 * controller factory runs them on each controller it makes as the members are built. Tests then
 * fetch members, group them into gangs and read or write their faders through the helpers. One
 * factory object serves both the base fixture and the equaliser factory, so the callbacks set on
 * it reach both kinds of member.
 */
#pragma once

#include "core/console/GraphicsEqualiserOscAddressBuilder.h"
#include "core/console/IInputChannel.h"
#include "core/gangs/GangController.h"
#include "core/gangs/GangManager.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "tests/support/ConsoleAssemblyFixture.h"
#include "tests/support/FakeGangRepository.h"

#include <functional>

// Makes plain gang controllers and lets the test declare the links each one gets.
class LinkingGangControllerFactory : public KestruneCore::IGangControllerFactory
{
public:
    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGraphicEqualiser>> createControllerFor(
        KestruneCore::IGraphicEqualiser* equaliser) override
    {
        // Kept as the concrete type because the callback takes a GangController; it becomes the
        // interface pointer on return.
        auto controller = std::make_unique<KestruneCore::GangController<KestruneCore::IGraphicEqualiser>>(equaliser);
        // Calling an empty std::function throws, so a test that declares no links gets a
        // controller without any.
        if (equaliserLinks)
            equaliserLinks(*controller);
        return controller;
    }

    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGangableChannel>> createControllerFor(
        KestruneCore::IGangableChannel* channel) override
    {
        auto controller = std::make_unique<KestruneCore::GangController<KestruneCore::IGangableChannel>>(channel);
        if (channelLinks)
            channelLinks(*controller);
        return controller;
    }

    // Read once per controller, at creation. Setting a callback later has no effect on members
    // that already exist.
    std::function<void(KestruneCore::GangController<KestruneCore::IGraphicEqualiser>&)> equaliserLinks;
    std::function<void(KestruneCore::GangController<KestruneCore::IGangableChannel>&)> channelLinks;
};

// The real channels and graphic equalisers of the console, with real gang controllers from
// the given factory, a gang manager over an in-memory gang table and a console state the
// test sets.
class GangFixture : public ConsoleAssemblyFixture
{
protected:
    using ChannelGang = KestruneCore::Gang<KestruneCore::IGangableChannel>;
    using EqualiserGang = KestruneCore::Gang<KestruneCore::IGraphicEqualiser>;

    explicit GangFixture(std::shared_ptr<KestruneCore::IGangControllerFactory> factory =
                             std::make_shared<LinkingGangControllerFactory>())
        : ConsoleAssemblyFixture(factory)
        , controllerFactory(factory)
    {
    }

    // Null when the fixture was constructed with another kind of factory, so a caller using a
    // custom one must not dereference it unchecked.
    LinkingGangControllerFactory* links() const
    {
        return dynamic_cast<LinkingGangControllerFactory*>(controllerFactory.get());
    }

    // The console's 60 input channels, built on first use (after any links are declared).
    KestruneCore::IGangableChannel* input(std::size_t index)
    {
        // An empty list doubles as the not-yet-built mark. The whole list is made at once, so
        // later calls return the same channels, and at() throws for an index past the end.
        if (inputs.empty())
            inputs = listFactory.createInputChannels(&state, nullptr, owner);
        return inputs.at(index);
    }

    // Builds a new equaliser on each call, even for a number used before, so a test has to keep
    // the pointer to reach the same object again.
    KestruneCore::IGraphicEqualiser* graphicEqualiser(quint16 number)
    {
        KestruneCore::GraphicsEqualiserOscAddressBuilder builder(Common::OscAddress(QStringLiteral("graphiceq")),
                                                                 number, nullptr);
        return graphicEqualiserFactory.createGraphicEqualiser(&state, &builder, owner);
    }

    // A new channel gang with the given members, joined in that order.
    std::shared_ptr<ChannelGang> channelGang(std::initializer_list<KestruneCore::IGangableChannel*> members)
    {
        // If no gang could be created this is null, and each join below then fails and reports it.
        auto gang = manager.createGangForChannel(QStringLiteral("#ff8a8a")).lock();
        for (KestruneCore::IGangableChannel* member : members)
            EXPECT_TRUE(member->gangController()->join(gang));
        return gang;
    }

    std::shared_ptr<EqualiserGang> equaliserGang(std::initializer_list<KestruneCore::IGraphicEqualiser*> members)
    {
        auto gang = manager.createGangForGraphicEqualiser(QStringLiteral("#ade96d")).lock();
        for (KestruneCore::IGraphicEqualiser* member : members)
            EXPECT_TRUE(member->gangController()->join(gang));
        return gang;
    }

    static float fader(KestruneCore::IGangableChannel* channel) { return channel->faderGainProperty.value(); }
    // Writes with reason Direct, the one that gang links pass on; the other reasons tried in the
    // link tests stay with the changed member.
    static void setFader(KestruneCore::IGangableChannel* channel, float gain)
    {
        channel->faderGainProperty.setValue(gain, false, Kestrune::Common::ValueChangeReason::Direct);
    }
    // The index is a position in the band list, not a band number.
    static KestruneCore::IEqualiserBand* band(KestruneCore::IGangableChannel* channel, std::size_t index)
    {
        return channel->equaliser()->equaliserBands().at(index);
    }

    // Members are initialised in the order they are declared: this factory has to precede the
    // equaliser factory that takes it, and the repository has to precede the manager.
    std::shared_ptr<KestruneCore::IGangControllerFactory> controllerFactory;
    KestruneCore::GraphicEqualiserFactory graphicEqualiserFactory{meters, localSockets, controllerFactory, scopes};
    std::shared_ptr<FakeGangRepository> repository = std::make_shared<FakeGangRepository>();
    KestruneCore::GangManager manager{repository, &state};
    std::vector<KestruneCore::IInputChannel*> inputs;
};
