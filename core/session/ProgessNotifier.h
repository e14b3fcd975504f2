#pragma once

namespace Kestrune::Core {

class IFileProgressNotifier;

// Lives for one read or write of a file: the notifier hears started when it is made,
// finished when it goes, and counts turned into percentages in between.
class ProgessNotifier
{
public:
    explicit ProgessNotifier(IFileProgressNotifier* notifier);
    ~ProgessNotifier();
    ProgessNotifier(const ProgessNotifier&) = delete;
    ProgessNotifier& operator=(const ProgessNotifier&) = delete;

    void setMaxValue(unsigned maxValue);
    // Nothing for a value at or past the maximum, so the last step reports no 100.
    void informProgress(unsigned value);

private:
    IFileProgressNotifier* m_notifier;
    unsigned m_maxValue = 0;
};

} // namespace Kestrune::Core
