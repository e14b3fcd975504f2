#pragma once

#include "worksurface/bindings/SurfaceConnection.h"

#include "tests/support/worksurface/RecordingControllerConnection.h"
#include "tests/support/worksurface/SurfaceFixture.h"

#include <QCoreApplication>

#include <memory>

// An M60 surface from the factories, connected and held by a real surface connection;
// bindings are made as QML would make them.
class BindingFixture : public SurfaceFixture
{
public:
    BindingFixture()
        : SurfaceFixture(Kestrune::Worksurface::SurfaceMode::M60)
    {
        connectAll();
        connection.setSurface(std::move(surface));
    }

    Kestrune::Worksurface::ISurface& model() { return *connection.surface(); }

    // classBegin, the properties, componentComplete.
    template <typename Binding, typename Setup>
    std::unique_ptr<Binding> make(Setup setup, bool complete = true)
    {
        auto binding = std::make_unique<Binding>();
        binding->classBegin();
        binding->setConnection(&connection);
        setup(*binding);
        if (complete)
            binding->componentComplete();
        return binding;
    }

    // Queued fader requests arrive, one pass of the connections runs, and what section
    // 2 (the master section) received is read.
    QStringList sent(quint8 section = 2)
    {
        QCoreApplication::processEvents();
        pass();
        return frames(section);
    }

    Kestrune::Worksurface::SurfaceConnection connection{std::make_shared<RecordingControllerConnection>()};
};
