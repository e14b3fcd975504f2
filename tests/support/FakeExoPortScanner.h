/*
 * Logs what a slot's scanner is asked to do, without scanning anything. Commands are formatted as
 * text and funnelled through record(), which appends to the scanner's own list and, if given, to a
 * shared one. Plain queries such as portToScan() and conformsToCurrentHardware() leave no entry.
 * Giving several fakes the same shared log lets a test check the order of calls between them.
 */
#pragma once

#include "core/io/ExoCard.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoPortScanner.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// The port scanner of an expansion slot over a port the test gives; it keeps every call as
// text ("start", "loadSession", "floor(A, -40)", "enabled(B, true)", "mode(3, 1)",
// "weight(3, 2.5)", "conformToHardware", ...), also into a shared log when one is given.
class FakeExoPortScanner : public Kestrune::Core::IExoPortScanner
{
public:
    // The port is co-owned by the scanner, but the shared log is a borrowed pointer that must stay
    // valid for as long as calls are recorded. Both may be left out.
    explicit FakeExoPortScanner(std::shared_ptr<Kestrune::Core::IExoPort> port = nullptr,
                                QStringList* sharedLog = nullptr)
        : m_port(std::move(port))
        , m_sharedLog(sharedLog)
    {
    }

    void start() override { record(QStringLiteral("start")); }
    void loadSession(const std::weak_ptr<Kestrune::Core::ISessionData>&) override
    {
        // Only the call is noted; the session pointer is neither locked nor kept, so an expired
        // one is recorded just the same.
        record(QStringLiteral("loadSession"));
    }
    void afterSessionLoad() override { record(QStringLiteral("afterSessionLoad")); }
    void unloadSession() override { record(QStringLiteral("unloadSession")); }
    // Gives a non-owning pointer, which is null when no port was passed in.
    Kestrune::Core::IPort* portToScan() const override { return m_port.get(); }

    // No card is ever assigned in this class, so callers get a reference to an empty pointer and
    // must check it before use.
    const std::shared_ptr<Kestrune::Core::ExoCard>& exoCard() const override { return m_card; }
    void setSyncSource(quint8 syncSource) override { record(QStringLiteral("syncSource(%1)").arg(syncSource)); }
    bool conformsToCurrentHardware() const override { return conforms; }
    bool connectedHardwareSupported() const override { return supported; }
    void requestCardStatus() const override { record(QStringLiteral("requestCardStatus")); }
    void conformToHardware() override { record(QStringLiteral("conformToHardware")); }
    void resetPortData() override { record(QStringLiteral("resetPortData")); }
    void setAutomixerFloor(Kestrune::Core::MixerType mixer, float floor) override
    {
        // A floor of -40 on mixer A is logged as "floor(A, -40)", without a decimal part.
        record(QStringLiteral("floor(%1, %2)").arg(mixerName(mixer)).arg(double(floor)));
    }
    void setAutomixerEnabled(Kestrune::Core::MixerType mixer, bool enabled) override
    {
        record(QStringLiteral("enabled(%1, %2)").arg(mixerName(mixer), enabled ? "true" : "false"));
    }
    void setAutomixerMemberMode(unsigned short memberNumber, Kestrune::Core::AutomixerMode mode) override
    {
        // The mode is logged as its enumerator's integer value, so reordering the enumeration
        // would change the expected text.
        record(QStringLiteral("mode(%1, %2)").arg(memberNumber).arg(int(mode)));
    }
    void setAutomixerMemberWeight(unsigned short memberNumber, float weight) override
    {
        record(QStringLiteral("weight(%1, %2)").arg(memberNumber).arg(double(weight)));
    }

    // Mutable because requestCardStatus() is const and still has to be recorded.
    mutable QStringList calls;
    // The answers about the detected hardware.
    bool conforms = true;
    // Independent of conforms, so a test can present hardware that is supported but does not match
    // the current setup.
    bool supported = true;

private:
    static QString mixerName(Kestrune::Core::MixerType mixer)
    {
        // Only A is tested for, so any other mixer value is logged as B.
        return mixer == Kestrune::Core::MixerType::A ? QStringLiteral("A") : QStringLiteral("B");
    }

    void record(const QString& call) const
    {
        calls << call;
        // The shared log gets the same text with no mark of which scanner wrote it, so entries
        // from two scanners look alike.
        if (m_sharedLog)
            *m_sharedLog << call;
    }

    std::shared_ptr<Kestrune::Core::IExoPort> m_port;
    std::shared_ptr<Kestrune::Core::ExoCard> m_card;
    QStringList* m_sharedLog;
};
