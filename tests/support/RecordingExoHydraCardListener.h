/*
 * Logs a reported id in `calls` as decimal text, so id 7 becomes "hydraIdChanged 7".
 */
#pragma once

#include "exo/cards/IExoHydraCardListener.h"
#include "tests/support/RecordingExoCardListener.h"

class RecordingExoHydraCardListener : public RecordingExoCardListener<Quorvel::EXO::IExoHydraCardListener>
{
public:
    void hydraIdChanged(std::uint8_t id) override { calls.push_back("hydraIdChanged " + std::to_string(id)); }
};
