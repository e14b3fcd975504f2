/*
 * Lets IOModelFactory obtain the headphones object without knowing its concrete factory.
 */
#pragma once

class QObject;

namespace UserInterface {

class Headphones;

class IHeadphonesFactory
{
public:
    virtual ~IHeadphonesFactory() = default;

    virtual Headphones* createHeadphones(QObject* parent) = 0;
};

} // namespace UserInterface
