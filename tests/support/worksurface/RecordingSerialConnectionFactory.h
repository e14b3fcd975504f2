/*
 * Hands out recording links and shares their ownership with the caller, so a test can still read a
 * link after the host has let go of it.
 */
#pragma once

#include "worksurface/serial/ISerialConnectionFactory.h"

#include "tests/support/worksurface/RecordingSerialConnection.h"

#include <map>

// Makes a recording link per section and keeps it for the test.
class RecordingSerialConnectionFactory : public Kestrune::Worksurface::ISerialConnectionFactory
{
public:
    std::shared_ptr<Kestrune::Worksurface::ISerialConnection>
    create(quint8 sectionIndex, const std::shared_ptr<Kestrune::Worksurface::ISettings>&) override
    {
        auto link = std::make_shared<RecordingSerialConnection>();
        // A later link for the same section replaces the earlier one here.
        links[sectionIndex] = link;
        return link;
    }

    std::map<quint8, std::shared_ptr<RecordingSerialConnection>> links;
};
