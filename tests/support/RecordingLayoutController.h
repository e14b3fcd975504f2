#pragma once

#include "ui/layout/ILayoutController.h"

// A console layout of two screens with four banks of ten and no master bank, where every
// place holds input 1; it keeps the selected snapshot it is given.
class RecordingLayoutController : public Kestrune::UI::ILayoutController
{
public:
    quint16 numberOfScreens() const override { return 2; }
    quint16 numberOfBanks() const override { return 4; }
    quint16 channelsPerBank() const override { return 10; }
    quint16 masterBankId() const override { return 65535; }
    Kestrune::UI::LayoutChannelReference channel(quint16, quint16) const override { return {1, 1}; }
    quint16 selectedSnapshot() const override { return snapshot; }
    void setSelectedSnapshot(quint16 selected) override { snapshot = selected; }

    quint16 snapshot = 0;
};
