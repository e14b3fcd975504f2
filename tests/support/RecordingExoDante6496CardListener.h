/*
 * Logs the card's socket reports as text lines in the inherited list and answers its two questions
 * from sets that a test can change. The questions leave no line in that list, so asking them does
 * not disturb an expected sequence of reports. Socket types are held and written as plain numbers
 * throughout.
 */
#pragma once

#include "exo/cards/IExoDante6496CardListener.h"
#include "tests/support/RecordingAutoSrcCardListener.h"

#include <map>
#include <set>
#include <sstream>
#include <utility>

// A Dante 64x96 card's listener. The two queries answer from tables the test fills: the
// socket types with controls, and the (socket, type) pairs the host is conformed to.
class RecordingExoDante6496CardListener
    : public RecordingAutoSrcCardListener<Quorvel::EXO::IExoDante6496CardListener>
{
public:
    // These types count as having input controls unless a test replaces the set.
    std::set<unsigned> supportedTypes{2, 47, 80};
    // Starts empty, so the host counts as conformed to nothing until a test adds a pair.
    std::set<std::pair<unsigned, unsigned>> conformedSockets;

    void inputSocketTypeChanged(unsigned char socket, Quorvel::EXO::SocketType type) override
    {
        calls.push_back("inputSocketTypeChanged " + std::to_string(socket) + " " + std::to_string(unsigned(type)));
    }
    void spidVersionChanged(std::string version) override { calls.push_back("spidVersionChanged " + version); }
    void invalidProtocolVersionDetected(unsigned char version) override
    {
        calls.push_back("invalidProtocolVersionDetected " + std::to_string(version));
    }
    void socketGainChanged(unsigned char socket, float gainDb) override
    {
        // A stream writes 12.5 as "12.5", where std::to_string would give "12.500000".
        std::ostringstream line;
        // Without the cast the stream would write the socket as a character rather than a number.
        line << "socketGainChanged " << unsigned(socket) << " " << gainDb;
        calls.push_back(line.str());
    }
    void socketGainAsUWordChanged(unsigned char socket, unsigned short gainWord) override
    {
        calls.push_back("socketGainAsUWordChanged " + std::to_string(socket) + " " + std::to_string(gainWord));
    }
    void socketPhantomPowerChanged(unsigned char socket, bool on) override
    {
        calls.push_back("socketPhantomPowerChanged " + std::to_string(socket) + (on ? " true" : " false"));
    }
    void socketInputPadChanged(unsigned char socket, bool on) override
    {
        calls.push_back("socketInputPadChanged " + std::to_string(socket) + (on ? " true" : " false"));
    }
    void socketSRCBypassChanged(unsigned char socket, bool bypassed) override
    {
        calls.push_back("socketSRCBypassChanged " + std::to_string(socket) + (bypassed ? " true" : " false"));
    }
    bool hostIsConformedToSocketType(unsigned char socket, Quorvel::EXO::SocketType type) override
    {
        // Socket and type must match as a pair: with {4, 47} stored, socket 4 with type 2 gives
        // false.
        return conformedSockets.count({socket, unsigned(type)}) > 0;
    }
    bool socketTypeInputControlsSupported(Quorvel::EXO::SocketType type) override
    {
        return supportedTypes.count(unsigned(type)) > 0;
    }
};
