#pragma once

#include "core/console/IBusMember.h"
#include "core/console/IUninitializedBusMember.h"
#include "core/console/MemberNameSource.h"

namespace KestruneCore {

class IMatrixBusSend;

// The member of a matrix bus for one matrix input's send. A matrix send has a level and a
// switch only: the member taps pre-fade, never feeds a group, and leaves the level alone.
class MatrixBusMember : public IBusMember, public IUninitializedBusMember
{
    Q_OBJECT

public:
    MatrixBusMember(IMatrixBusSend* send, QObject* parent = nullptr);

    // Switches the send off; its level stays.
    void reset() override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    float gain() const override;
    // Ignored.
    void setGain(float gain) override;
    bool isSendingToGroupBus() const override;
    ChannelBusSendPosition memberPosition() const override;
    // Ignored.
    void setMemberPosition(ChannelBusSendPosition position) override;
    QString memberName() const override;

    IBusMember* setAuxBusMemberNameSource(const std::function<QString()>& nameSource) override;

private:
    IMatrixBusSend* m_send;
    MemberNameSource m_nameSource;
};

} // namespace KestruneCore
