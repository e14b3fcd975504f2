#pragma once

class QObject;

namespace UserInterface {

// A facade that can take over the settings of another object of its own class.
class AbstractCopyable
{
public:
    virtual ~AbstractCopyable() = default;

    // False, and nothing changed, when the object is not of the facade's own class.
    virtual bool copyFrom(QObject* source) = 0;
};

} // namespace UserInterface
