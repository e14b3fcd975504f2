#pragma once

#include <QtGlobal>

#include <cstdint>

namespace Kestrune::UI {

// A channel at a place of a bank as UI plug-ins see it: the plug-in channel kind (0 none,
// 1 input, 2 aux, 3 group, 4 control group, 5 master, 6 matrix, 7 solo) and the channel's
// number; both 0 when the place is empty. Passed by value to separately built plug-ins, so
// the field widths are fixed.
struct LayoutChannelReference
{
    std::int32_t kind = 0;
    quint16 number = 0;
};

// The console layout offered to UI plug-ins. Separately built plug-ins call through this
// table, so the order of the operations is part of the contract. Used in the GUI thread.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;

    virtual quint16 numberOfScreens() const = 0;
    // The master bank is not counted.
    virtual quint16 numberOfBanks() const = 0;
    virtual quint16 channelsPerBank() const = 0;
    // 65535 when the console has no master bank.
    virtual quint16 masterBankId() const = 0;
    virtual LayoutChannelReference channel(quint16 bankIndex, quint16 position) const = 0;
    // The snapshot row selected in the session menu; "none" reads 65535.
    virtual quint16 selectedSnapshot() const = 0;
    virtual void setSelectedSnapshot(quint16 snapshot) = 0;
};

} // namespace Kestrune::UI
