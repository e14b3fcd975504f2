/*
 * Declares the step that turns the console settings into a full set of equalisers. It holds only
 * its collaborators, not what it has built, so each call produces a new set under the given
 * parent.
 */
#pragma once

#include "core/processing/IGraphicEqualiserModelFactory.h"

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IConsoleSettings;
}

namespace KestruneCore {

class IGraphicEqualiserFactory;
class IOscAddressBuilderFactory;

// Builds every graphic equaliser of the console and the model that lists them.
class GraphicEqualiserModelFactory : public QObject, public IGraphicEqualiserModelFactory
{
    Q_OBJECT

public:
    GraphicEqualiserModelFactory(IGraphicEqualiserFactory* equaliserFactory,
                                 std::shared_ptr<Kestrune::Core::IConsoleSettings> settings,
                                 IOscAddressBuilderFactory* addressBuilderFactory, QObject* parent = nullptr);

    IGraphicEqualiserModel* createGraphicEqualiserModel(IConsoleState* consoleState, QObject* parent) override;

private:
    // Not owned, like the address builder factory below: both must outlive the last call to
    // createGraphicEqualiserModel.
    IGraphicEqualiserFactory* m_equaliserFactory;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_settings;
    IOscAddressBuilderFactory* m_addressBuilderFactory;
};

} // namespace KestruneCore
