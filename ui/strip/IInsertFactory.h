/*
 * Makes the interface object of one core insert, hiding the concrete builder from callers.
 */
#pragma once

class QObject;

namespace KestruneCore {
class IInsert;
}

namespace UserInterface {

class Insert;

class IInsertFactory
{
public:
    virtual ~IInsertFactory() = default;

    virtual Insert* createInsertFor(KestruneCore::IInsert* insert, QObject* parent) = 0;
};

} // namespace UserInterface
