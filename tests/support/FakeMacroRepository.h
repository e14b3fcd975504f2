/*
 * Keeps placed-macro records in memory and owns them, handing out weak pointers through the
 * interface. Creation appends, deletion removes by macro index, and loading returns a sorted view
 * while the stored order stays as it was. Switches make creation or deletion fail, and attempts
 * are recorded either way.
 */
#pragma once

#include "core/session/IMacroData.h"
#include "core/session/IMacroRepository.h"

#include <algorithm>
#include <memory>
#include <vector>

// A placed-macro record in memory.
class FakeMacroData : public KestruneCore::IMacroData
{
public:
    FakeMacroData(quint16 id, int macroIndex, int modelIndex)
        : m_id(id)
        , m_macroIndex(macroIndex)
        , m_modelIndex(modelIndex)
    {
    }

    quint16 id() const override { return m_id; }
    int macroIndex() const override { return m_macroIndex; }
    void setMacroIndex(int macroIndex) override
    {
        m_macroIndex = macroIndex;
        // Counts setter calls, not changes: storing the same index again still adds one.
        ++writes;
    }
    int modelIndex() const override { return m_modelIndex; }
    void setModelIndex(int modelIndex) override
    {
        m_modelIndex = modelIndex;
        ++writes;
    }

    int writes = 0;

private:
    quint16 m_id;
    int m_macroIndex;
    int m_modelIndex;
};

// Keeps macro records in memory the way the stored table does: the next id for each new
// record, a negative model index placing it at the end, deletion by macro index.
class FakeMacroRepository : public KestruneCore::IMacroRepository
{
public:
    std::weak_ptr<KestruneCore::IMacroData> createMacroData(int macroIndex, int modelIndex) override
    {
        ++createCalls;
        // Checked after counting but before an id is taken, so a refused creation uses up no id
        // and returns an empty pointer.
        if (refuseCreate)
            return {};
        // The count of records is the end position as long as the indices run from 0 without gaps:
        // with 0, 1 and 2 stored, -1 becomes 3.
        if (modelIndex < 0)
            modelIndex = static_cast<int>(records.size());
        records.push_back(std::make_shared<FakeMacroData>(nextId++, macroIndex, modelIndex));
        return records.back();
    }

    bool deleteMacro(int macroIndex) override
    {
        deleted.push_back(macroIndex);
        if (refuseDelete)
            return false;
        // Removes every record with this macro index, and succeeds even if there is none. The
        // others keep their model indices, and weak pointers to removed records expire unless a
        // test holds them.
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [macroIndex](const auto& record) { return record->macroIndex() == macroIndex; }),
                      records.end());
        return true;
    }

    std::vector<std::weak_ptr<KestruneCore::IMacroData>> loadAllMacros() override
    {
        // Sorting a copy keeps records in creation order; the stable sort leaves records with
        // equal model indices in that order too.
        std::vector<std::shared_ptr<FakeMacroData>> sorted = records;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a->modelIndex() < b->modelIndex(); });
        return {sorted.begin(), sorted.end()};
    }

    // Prepares a record without touching createCalls or the refusal switch, and stores a negative
    // model index as it is.
    std::shared_ptr<FakeMacroData> add(int macroIndex, int modelIndex)
    {
        records.push_back(std::make_shared<FakeMacroData>(nextId++, macroIndex, modelIndex));
        return records.back();
    }

    std::vector<std::shared_ptr<FakeMacroData>> records;
    std::vector<int> deleted;
    // Only ever moves forward here, so the id of a deleted record is not given to the next one.
    quint16 nextId = 1;
    int createCalls = 0;
    bool refuseCreate = false;
    bool refuseDelete = false;
};
