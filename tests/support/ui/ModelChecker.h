#pragma once

#include "tests/support/LogCapture.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

// Runs Qt's model tester over a model for as long as it lives and fails the test for every
// fault the tester reports.
class ModelChecker
{
public:
    explicit ModelChecker(QAbstractItemModel* model)
        : m_tester(model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
    }

    ~ModelChecker()
    {
        for (const QString& message : m_log.messages(QtWarningMsg)) {
            if (message.startsWith(QLatin1String("FAIL!")))
                ADD_FAILURE() << "model tester: " << message.toStdString();
        }
    }

private:
    LogCapture m_log;
    QAbstractItemModelTester m_tester;
};
