#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {

class IMacro;
class IMacroData;
class IMacroRepository;
class ISession;

// Places and removes the macros of the session's macro bar ("macroManagerHelper" in the
// scene). The macros live in the session's list; the manager is their QObject parent.
// Every refusal is a false result without a signal.
class MacroManager : public QObject
{
    Q_OBJECT

public:
    // The process-wide manager, made on first use.
    static MacroManager* instance();

    MacroManager();

    // Each takes effect only the first time.
    void setMacroRepository(IMacroRepository* repository);
    void setSession(ISession* session);

    // Places a macro for a stored record; used when a session loads.
    Q_INVOKABLE bool createMacroFromData(const std::weak_ptr<KestruneCore::IMacroData>& data);
    // Places a new macro at that position of the bar (a negative one puts it first).
    Q_INVOKABLE bool createMacro(int macroIndex, int modelIndex);
    Q_INVOKABLE bool removeMacro(int macroIndex);
    // Empties the bar; the stored records stay.
    Q_INVOKABLE void clearMacros();

signals:
    void macroAdded(KestruneCore::IMacro* macro, int modelIndex);
    void macroRemoved(int modelIndex);
    void macrosCleared();

private:
    bool ready() const;
    bool isPlaced(int macroIndex) const;

    IMacroRepository* m_repository = nullptr;
    ISession* m_session = nullptr;
};

} // namespace KestruneCore
