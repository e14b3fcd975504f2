#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace EMS {

class ConsoleMessage;

// The grammar of engine addresses such as /channel/5/eq/band/2/gain, held as a tree of
// keyword maps. Every keyword carries a code for the console-message fields it stands
// for: a code of 256 or more sets the module (or audio port) to code >> 8, and a low byte
// other than 0xFF sets the parameter. A block keyword holds its code and its subtree
// under one key, subtree first. "*" reads a number into the channel, "[0-N]" one into the
// band. The reader turns an address into a console message, the writer a console message
// into its address (the meter list keys its subscriptions by that text).
class OscParser
{
public:
    using Level = QMap<QString, QVariant>;

    OscParser();

    // Rebuilds the levels that depend on the expansion-slot types and every level that
    // holds a copy of them.
    void buildMaps();
    // slot 0 is "1", slot 1 is "2"; true gives the slot the rack subtree, false the
    // network subtree.
    void setExoType(int slot, bool rack);

    // Reader
    void parse(ConsoleMessage* message, QByteArray packet) const;
    static void separate(QByteArray* packet, QVariant* value);
    static QVariant getOscValue(QByteArray data, int index);
    static bool oscMatches(QByteArray path, QByteArray pattern);

    // Writer
    QByteArray oscPath(const ConsoleMessage* message) const;
    QByteArray toOsc(const ConsoleMessage* message) const;
    static QByteArray toOsc(QByteArray path, QVariant value);
    static QByteArray encodeOscValue(QVariant value);
    static bool findParameter(QVariant value, unsigned char parameter);
    QStringList listMessages() const;
    static void listMap(QStringList* list, QString prefix, Level level);

    static constexpr int ExoSlotCount = 2;

private:
    void buildSystemLevel();
    // Channel, solo and matrix strips, which share levels.
    void buildStripLevels();
    void buildFxLevel();
    void buildGraphicEqLevel();
    void buildAnalyserLevel();
    void buildIoLevels();

    QMap<QString, int> m_groupMap;
    Level m_rootMap;

    // First level of each group
    Level m_systemLevel;
    Level m_channelLevel;
    Level m_soloLevel;
    Level m_fxLevel;
    Level m_graphicEqLevel;
    Level m_analyserLevel;
    Level m_matrixLevel;

    // Levels of the io group that buildMaps links again
    Level m_ioLevel;
    Level m_exoLevel;
    Level m_localLevel;
    Level m_localAesLevel;
    Level m_portSocketLevel;
    Level m_oscillatorLevel;
    Level m_rackLevel;
    Level m_networkLevel;

    // Per expansion slot: true for the rack subtree, false for the network subtree.
    bool m_exoRack[ExoSlotCount] = { true, false };
};

} // namespace EMS
