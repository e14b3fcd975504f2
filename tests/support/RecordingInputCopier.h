#pragma once

#include "core/loading/IInputData.h"
#include "core/loading/IValueCopier.h"
#include "core/processing/IInput.h"

#include <vector>

// Copies an input stage's values into a new record as the input's data loader does: always
// when forced, otherwise only for a recalled object. Keeps the force flag of each call.
class RecordingInputCopier : public Kestrune::Core::IValueCopier<KestruneCore::IInput, KestruneCore::IInputData>
{
public:
    void copyValues(KestruneCore::IInput* input, const std::shared_ptr<KestruneCore::IInputData>& data,
                    bool force) override
    {
        forced.push_back(force);
        if (!force && input->loadScope() != Kestrune::Core::DataLoadScope::Recalled)
            return;
        data->setGainTrackingEnabled(input->gainTrackingEnabled());
        data->setTrim(input->trim());
        data->setDelay(input->delay());
        data->setDelayEnabled(input->delayEnabled());
        data->setBalance(input->balance());
        data->setWidth(input->width());
        data->setPolarity(input->polarity());
    }

    std::vector<bool> forced;
};
