/*
 * Connects one slot to an object's signals and looks up, at each call, which signal made it.
 */
#include "tests/support/SignalLog.h"

#include <QMetaMethod>

SignalLog::SignalLog(QObject* sender)
{
    const QMetaObject* meta = sender->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
    // Inherited methods come first in the index, so starting here skips QObject's own signals,
    // such as destroyed.
    for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal)
            connect(sender, method, this, slot);
    }
}

void SignalLog::record()
{
    names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
}
