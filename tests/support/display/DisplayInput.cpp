/*
 * Turns each gesture into the arguments of one xdotool command, which run() starts on the display
 * given and waits for. Moves, presses, pauses and releases of a gesture are chained in a single
 * process, so its timing does not depend on how fast processes start. The object keeps nothing but
 * the display's name; keys held by keyDown() are held by the X server until keyUp().
 */
#include "tests/support/display/DisplayInput.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>

namespace {

// Covers the whole command with its pauses, so a hold or a long text has to fit well within 20
// seconds.
constexpr int kCommandTimeoutMs = 20000;
// Steps of a drag: enough motion events for a drag threshold and a drop target to notice.
constexpr int kDragSteps = 12;
// A drag pauses before each of its 12 moves and once before the release: 13 times 30 ms, or 390
// ms, besides the hold.
constexpr int kDragStepMs = 30;
constexpr int kTypeDelayMs = 30;

QString number(int value)
{
    return QString::number(value);
}

} // namespace

DisplayInput::DisplayInput(const QString& display)
    : m_display(display)
{
}

bool DisplayInput::available()
{
    // Asking where the pointer is needs both xdotool and the display, and changes nothing.
    return run({QStringLiteral("getmouselocation")});
}

bool DisplayInput::click(const QPoint& at)
{
    return run({QStringLiteral("mousemove"), number(at.x()), number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool DisplayInput::drag(const QPoint& from, const QPoint& to, int holdMs)
{
    QStringList arguments{QStringLiteral("mousemove"), number(from.x()), number(from.y()),
                          QStringLiteral("mousedown"), QStringLiteral("1")};
    // xdotool's sleep takes seconds: 250 ms becomes 0.25.
    if (holdMs > 0)
        arguments << QStringLiteral("sleep") << QString::number(holdMs / 1000.0);
    for (int step = 1; step <= kDragSteps; ++step) {
        // Each point is worked out from the start, so rounding does not add up: from 0 to 100 the
        // first step is at 8 and the twelfth at exactly 100.
        const QPoint at = from + (to - from) * step / kDragSteps;
        arguments << QStringLiteral("sleep") << QString::number(kDragStepMs / 1000.0) << QStringLiteral("mousemove")
                  << number(at.x()) << number(at.y());
    }
    arguments << QStringLiteral("sleep") << QString::number(kDragStepMs / 1000.0) << QStringLiteral("mouseup")
              << QStringLiteral("1");
    return run(arguments);
}

bool DisplayInput::hold(const QPoint& at, int milliseconds)
{
    return run({QStringLiteral("mousemove"), number(at.x()), number(at.y()),
                QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                QString::number(milliseconds / 1000.0), QStringLiteral("mouseup"), QStringLiteral("1")});
}

bool DisplayInput::wheel(const QPoint& at, int steps, const QString& modifiers)
{
    // The sign of steps picks the button and its size the number of clicks: -3 clicks button 5
    // three times.
    QStringList arguments{QStringLiteral("mousemove"), number(at.x()), number(at.y())};
    if (!modifiers.isEmpty())
        arguments << QStringLiteral("keydown") << modifiers;
    // Buttons 4 and 5 are the wheel's turns up and down.
    arguments << QStringLiteral("click") << QStringLiteral("--repeat") << number(std::abs(steps))
              << QStringLiteral("--delay") << number(kDragStepMs) << (steps > 0 ? QStringLiteral("4") : QStringLiteral("5"));
    if (!modifiers.isEmpty())
        arguments << QStringLiteral("keyup") << modifiers;
    return run(arguments);
}

bool DisplayInput::key(const QString& keys)
{
    return run({QStringLiteral("key"), keys});
}

bool DisplayInput::keyRepeated(const QString& keys, int times, int delayMs)
{
    // One process sends every press, so the delay is the one between presses.
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), number(delayMs)};
    for (int press = 0; press < times; ++press)
        arguments << keys;
    return run(arguments);
}

bool DisplayInput::focus(quint32 window)
{
    // --sync waits until the window has the focus, so that keys sent next reach it.
    return run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

bool DisplayInput::keyDown(const QString& keys)
{
    return run({QStringLiteral("keydown"), keys});
}

bool DisplayInput::keyUp(const QString& keys)
{
    return run({QStringLiteral("keyup"), keys});
}

bool DisplayInput::type(const QString& text)
{
    // The text is a single argument with no shell in between, so spaces and quotes need no
    // escaping.
    return run({QStringLiteral("type"), QStringLiteral("--delay"), number(kTypeDelayMs), text});
}

bool DisplayInput::run(const QStringList& arguments)
{
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    xdotool.setProcessEnvironment(environment);
    xdotool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // waitForFinished() is false when xdotool could not be started and when the time runs out; in
    // the latter case the QProcess destructor kills it.
    return xdotool.waitForFinished(kCommandTimeoutMs) && xdotool.exitStatus() == QProcess::NormalExit
        && xdotool.exitCode() == 0;
}
