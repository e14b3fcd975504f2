#pragma once

#include "core/console/IControlGroupMember.h"
#include "core/session/IControlGroupChannelMemberResolver.h"

#include <QStringList>

#include <vector>

// Resolves stored control-group members among the channels it is given, by type and
// number, and keeps each question as "type/number".
class FakeMemberResolver : public Kestrune::Core::IControlGroupChannelMemberResolver
{
public:
    Kestrune::Core::IControlGroupMember* resolve(KestruneCore::ChannelType type, unsigned short number) const override
    {
        questions << QStringLiteral("%1/%2").arg(int(type)).arg(number);
        for (Kestrune::Core::IControlGroupMember* member : members) {
            if (member->channelType() == type && member->channelNumber() == number)
                return member;
        }
        return nullptr;
    }

    std::vector<Kestrune::Core::IControlGroupMember*> members;
    mutable QStringList questions;
};
