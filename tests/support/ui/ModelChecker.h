#pragma once

#include "tests/support/LogCapture.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

// Runs Qt's model tester over a model for as long as it lives and fails the test for every
// fault the tester reports.
class ModelChecker
{
public:
    // Models whose roles carry objects or numbers where Qt's item views expect text,
    // sizes or colours (meter lists, level lists) skip the tester's role-type checks.
    enum class RoleTypes
    {
        Standard,
        Free
    };

    explicit ModelChecker(QAbstractItemModel* model, RoleTypes roleTypes = RoleTypes::Standard)
        : m_roleTypes(roleTypes)
        , m_tester(model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
    }

    ~ModelChecker()
    {
        for (const QString& message : m_log.messages(QtWarningMsg)) {
            if (m_roleTypes == RoleTypes::Free && message.contains(QLatin1String("canConvert")))
                continue;
            if (message.startsWith(QLatin1String("FAIL!")))
                ADD_FAILURE() << "model tester: " << message.toStdString();
        }
    }

private:
    const RoleTypes m_roleTypes;
    LogCapture m_log;
    QAbstractItemModelTester m_tester;
};
