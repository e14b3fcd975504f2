#pragma once

#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

// Calls a function of a QML object with up to four arguments and gives its result; a function
// the object does not have fails the test.
inline QVariant callQmlFunction(QObject* target, const char* function, const QVariantList& arguments = {})
{
    QVariant result;
    QGenericArgument args[4];
    for (int i = 0; i < arguments.size() && i < 4; ++i)
        args[i] = Q_ARG(QVariant, arguments[i]);
    const bool invoked =
        QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), args[0], args[1], args[2], args[3]);
    EXPECT_TRUE(invoked) << function;
    return result;
}
