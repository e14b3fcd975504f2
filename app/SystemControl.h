#pragma once

#include <QObject>

namespace UserInterface {

// The console's system actions as the scene calls them ("SystemControl" of "kestrune" 1.0,
// created by the views that offer them). The desktop build runs on no console, so updating
// the console software is refused with a warning.
class SystemControl : public QObject
{
    Q_OBJECT

public:
    static const char* const UpdateRefusal;

    explicit SystemControl(QObject* parent = nullptr);

    Q_INVOKABLE void update();
};

} // namespace UserInterface
