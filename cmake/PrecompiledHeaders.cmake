# mixdesk_precompile_headers(<target> <set>)
#
# Gives a library or program the standard and Qt headers its sources include most as a
# precompiled header, so that each source (or each unity batch) does not parse them again.
# The sets build on each other:
#   std   - the standard library headers (the card protocol library uses no Qt)
#   core  - std and Qt Core
#   quick - core and Qt Gui, Qml and Quick
#   test      - core, GoogleTest and Qt Test (test programs without a scene)
#   testquick - quick, GoogleTest and Qt Test (the scene's test programs)
# The header check never uses them: there each header must compile with only what it
# includes itself.
set(MIXDESK_PCH_std
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <functional> <memory> <mutex>
    <string> <utility> <vector>)
set(MIXDESK_PCH_core ${MIXDESK_PCH_std}
    <QtCore/QByteArray> <QtCore/QDebug> <QtCore/QList> <QtCore/QMetaType> <QtCore/QMutex>
    <QtCore/QObject> <QtCore/QPointer> <QtCore/QString> <QtCore/QStringList> <QtCore/QThread>
    <QtCore/QTimer> <QtCore/QVariant> <QtCore/QVector>)
set(MIXDESK_PCH_quick ${MIXDESK_PCH_core}
    <QtCore/QAbstractListModel> <QtCore/QSortFilterProxyModel> <QtCore/QUrl> <QtGui/QColor>
    <QtQml/QQmlContext> <QtQml/QQmlEngine> <QtQml/QtQml> <QtQuick/QQuickItem>)
set(mixdesk_pch_testing
    <gtest/gtest.h> <gmock/gmock.h> <QtCore/QCoreApplication> <QtTest/QSignalSpy> <QtTest/QTest>)
set(MIXDESK_PCH_test ${MIXDESK_PCH_core} ${mixdesk_pch_testing})
set(MIXDESK_PCH_testquick ${MIXDESK_PCH_quick} ${mixdesk_pch_testing})

option(MIXDESK_PRECOMPILED_HEADERS "Precompile the standard and Qt headers of each target" ON)

function(mixdesk_precompile_headers target set)
  if(NOT MIXDESK_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT DEFINED MIXDESK_PCH_${set})
    message(FATAL_ERROR "mixdesk_precompile_headers: no header set '${set}'")
  endif()
  target_precompile_headers(${target} PRIVATE ${MIXDESK_PCH_${set}})
endfunction()
