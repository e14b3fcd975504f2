#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace UserInterface {

// Picks the colour of a new gang from a fixed table of 20, going on from where the last
// pick ended (one provider serves channel and graphic-EQ gangs alike).
class GangColorProvider : public QObject
{
    Q_OBJECT

public:
    static constexpr int ColorCount = 20;

    explicit GangColorProvider(QObject* parent = nullptr);

    // The first colour not in use from the current position on; the search stops when it
    // wraps to the start of the table, so that colour may be in use. With every colour in
    // use it is simply the next one.
    QString getColorForNewGang(const QStringList& colorsInUse);

    // The position of the last pick in the table.
    quint16 index() const;

    static QString colorAt(int index);

private:
    quint16 m_index = 0;
};

} // namespace UserInterface
