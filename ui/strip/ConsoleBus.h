#pragma once

#include <QObject>

// One bus of the interface's bus registry, known by its id.
class ConsoleBus : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleBus(quint64 id, QObject* parent = nullptr);

    quint64 id() const;

private:
    const quint64 m_id;
};
