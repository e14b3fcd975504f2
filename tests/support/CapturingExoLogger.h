/*
 * Records log calls in memory so a test can read them back in call order; the set of switched-off
 * levels shapes only the answer to enabled(), not what is stored.
 */
#pragma once

#include "exo/IExoLogger.h"

#include <set>
#include <string>
#include <vector>

// Keeps every entry logged; every level is wanted unless a test switches it off.
class CapturingExoLogger : public Quorvel::EXO::IExoLogger
{
public:
    struct Entry
    {
        Quorvel::EXO::LogLevel level;
        std::uint8_t slot;
        std::string text;
    };

    std::vector<Entry> entries;
    std::set<Quorvel::EXO::LogLevel> disabled;
    // Mutable because enabled() is const yet counts each call, whichever answer it gives.
    mutable int enabledQuestions = 0;

    // Repeating a call changes nothing: the set holds a level once, and erasing an absent one is
    // harmless.
    void setEnabled(Quorvel::EXO::LogLevel level, bool on)
    {
        if (on)
            disabled.erase(level);
        else
            disabled.insert(level);
    }

    bool enabled(Quorvel::EXO::LogLevel level) const override
    {
        ++enabledQuestions;
        return disabled.count(level) == 0;
    }
    // Does not consult the disabled set, so an entry logged without asking enabled() first still
    // shows up.
    void log(Quorvel::EXO::LogLevel level, std::uint8_t slot, const std::string& text) override
    {
        entries.push_back({level, slot, text});
    }

    // The texts of one level, in order.
    std::vector<std::string> texts(Quorvel::EXO::LogLevel level) const
    {
        std::vector<std::string> result;
        for (const auto& e : entries)
            if (e.level == level)
                result.push_back(e.text);
        return result;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& e : entries)
            result.push_back(e.text);
        return result;
    }
};
