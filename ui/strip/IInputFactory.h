/*
 * Lets callers get the interface object of a core input without including either class.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IInput;
}

namespace UserInterface {

class Input;

class IInputFactory
{
public:
    virtual ~IInputFactory() = default;

    virtual Input* createInputFor(KestruneCore::IInput* input, QObject* parent) = 0;
};

} // namespace UserInterface
