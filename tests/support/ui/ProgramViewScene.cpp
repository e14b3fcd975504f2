#include "tests/support/ui/ProgramViewScene.h"

#include "tests/support/ui/ItemSearch.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {
constexpr int kFrameTimeoutMs = 5000;
} // namespace

ProgramViewScene::ProgramViewScene(const char* file, const QVariantMap& initialProperties,
                                   ControlsTestEngine::Modules modules)
    : m_engine(modules)
    , m_view(&m_engine, nullptr)
{
    load(file, initialProperties);
}

ProgramViewScene::ProgramViewScene(const char* file, const std::function<void(ControlsTestEngine&)>& prepare,
                                   const QVariantMap& initialProperties, ControlsTestEngine::Modules modules)
    : m_engine(modules)
    , m_view(&m_engine, nullptr)
{
    prepare(m_engine);
    load(file, initialProperties);
}

void ProgramViewScene::load(const char* file, const QVariantMap& initialProperties)
{
    m_view.setColor(Qt::black);
    m_view.setResizeMode(QQuickView::SizeViewToRootObject);
    m_view.setInitialProperties(initialProperties);
    m_view.setSource(QUrl(QStringLiteral("qrc:/") + QLatin1String(file)));
    if (m_view.status() != QQuickView::Ready || !m_view.rootObject()) {
        QStringList errors;
        for (const QQmlError& error : m_view.errors())
            errors << error.toString();
        ADD_FAILURE() << file << " did not load:\n" << qPrintable(errors.join(QLatin1Char('\n')));
        return;
    }
    QSignalSpy frames(&m_view, &QQuickWindow::frameSwapped);
    m_view.show();
    if (!QTest::qWaitForWindowExposed(&m_view, kFrameTimeoutMs)) {
        ADD_FAILURE() << "The view was never exposed";
        return;
    }
    m_ready = frames.count() > 0 || frames.wait(kFrameTimeoutMs);
    if (!m_ready)
        ADD_FAILURE() << "The view never drew";
}

ProgramViewScene::~ProgramViewScene()
{
    m_view.hide();
    // The root goes while the engine and the context objects it reads are still there, and
    // so do the objects whose creation it cancelled (the rows a list was making in the
    // background), which are deleted later.
    m_view.setSource(QUrl());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem* ProgramViewScene::item(const char* objectName) const
{
    return item(root(), objectName);
}

QQuickItem* ProgramViewScene::item(QQuickItem* under, const char* objectName)
{
    QQuickItem* found = under ? findItem(under, QLatin1String(objectName)) : nullptr;
    if (!found)
        ADD_FAILURE() << "no item named " << objectName;
    return found;
}

QObject* ProgramViewScene::object(const char* objectName) const
{
    QObject* found = root() ? root()->findChild<QObject*>(QLatin1String(objectName)) : nullptr;
    if (!found)
        ADD_FAILURE() << "no object named " << objectName;
    return found;
}

QObject* ProgramViewScene::surface()
{
    // Singletons are one per engine: a document of the same engine that imports the module
    // reaches the views' instance.
    QQmlComponent reader(&m_engine);
    reader.setData("import QtQml 2.15\nimport Quorvel.Worksurface 1.0\n"
                   "QtObject { property QtObject surface: Surface }\n",
                   QUrl(QStringLiteral("qrc:/SurfaceReader.qml")));
    std::unique_ptr<QObject> read(reader.create());
    QObject* instance = read ? read->property("surface").value<QObject*>() : nullptr;
    if (!instance)
        ADD_FAILURE() << "no Surface singleton";
    return instance;
}

QObject* ProgramViewScene::section(int index)
{
    QObject* surfaceObject = surface();
    QVariant section;
    if (surfaceObject)
        QMetaObject::invokeMethod(surfaceObject, "section", Q_RETURN_ARG(QVariant, section), Q_ARG(QVariant, index));
    return section.value<QObject*>();
}

void ProgramViewScene::layOut()
{
    if (!m_view.isExposed())
        return;
    // Positioners and anchors place their items when the next frame is prepared, before it
    // is synchronised; wait for that step rather than for a frame already on its way. The
    // step may come from the render thread. Waited for by processing events rather than in an
    // event loop of its own: such a loop ends at once in a process whose application was
    // told to quit, as the programs running every test in one process have been by then.
    std::atomic<int> synchronised{0};
    const QMetaObject::Connection counting = QObject::connect(
        &m_view, &QQuickWindow::beforeSynchronizing, &m_view, [&synchronised] { ++synchronised; },
        Qt::DirectConnection);
    m_view.update();
    if (!QTest::qWaitFor([&synchronised] { return synchronised > 0; }, kFrameTimeoutMs))
        ADD_FAILURE() << "The view did not prepare a frame";
    QObject::disconnect(counting);
}

QPoint ProgramViewScene::windowPoint(QQuickItem* item, const QPointF& at)
{
    layOut();
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    return item->mapToScene(local).toPoint();
}

void ProgramViewScene::click(QQuickItem* item)
{
    QTest::mouseClick(&m_view, Qt::LeftButton, Qt::NoModifier, windowPoint(item));
}

void ProgramViewScene::press(QQuickItem* item)
{
    QTest::mousePress(&m_view, Qt::LeftButton, Qt::NoModifier, windowPoint(item));
}

void ProgramViewScene::release(QQuickItem* item)
{
    QTest::mouseRelease(&m_view, Qt::LeftButton, Qt::NoModifier, windowPoint(item));
}

QImage ProgramViewScene::grab()
{
    QSignalSpy frames(&m_view, &QQuickWindow::frameSwapped);
    m_view.update();
    frames.wait(kFrameTimeoutMs);
    return m_view.grabWindow();
}
