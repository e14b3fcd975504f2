#pragma once

#include "core/session/IFileProgressNotifier.h"

#include <QStringList>

// Notes what a file operation reports: "started", "progress <percent>", "error <code>",
// "finished"; the details of the errors apart, in order.
class RecordingFileProgressNotifier : public Kestrune::Core::IFileProgressNotifier
{
public:
    void started() override { events << QStringLiteral("started"); }
    void finished() override { events << QStringLiteral("finished"); }
    void progress(quint8 percent) override { events << QStringLiteral("progress %1").arg(percent); }
    void error(Kestrune::Core::FileProgressError error, const QString& detail) override
    {
        events << QStringLiteral("error %1").arg(static_cast<int>(error));
        details << detail;
    }

    QStringList events;
    QStringList details;
};
