#pragma once

#include "core/console/ICopyLimitReporter.h"

#include <QStringList>

// Keeps the name of every refusal it is told about, in order.
class RecordingCopyLimitReporter : public Kestrune::Core::ICopyLimitReporter
{
public:
    QStringList calls;

    void informValvoraCanNotBeEnabled() override { calls << "informValvoraCanNotBeEnabled"; }
    void informMultibandCompressorModeCanNotBeSetToMultiband() override
    {
        calls << "informMultibandCompressorModeCanNotBeSetToMultiband";
    }
    void informEqualiserDynamicsCanNotBeEnabled() override { calls << "informEqualiserDynamicsCanNotBeEnabled"; }
};
