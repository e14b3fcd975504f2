#pragma once

#include "core/processing/IEqualiserBandFactory.h"

#include <memory>
#include <vector>

namespace KestruneCore {

class IMeterFactory;

// Builds one band with its gain-reduction meter and the shapes its position allows: the
// lowest band may be a low shelf, the highest (band 3) a high shelf, the others only bells.
class EqualiserBandFactory : public IEqualiserBandFactory
{
    Q_OBJECT

public:
    explicit EqualiserBandFactory(std::shared_ptr<IMeterFactory> meterFactory, QObject* parent = nullptr);

    static std::vector<EqualiserBandType> bandTypesForBand(int band);
    static std::vector<EqualiserBandType> lowBandTypes();
    static std::vector<EqualiserBandType> midBandTypes();
    static std::vector<EqualiserBandType> highBandTypes();

    IEqualiserBand* createEqualiserBand(IOscAddressBuilder* bandBuilder, IConsoleState* consoleState,
                                        quint16 channelNumber, ChannelType channelType, quint8 bandNumber,
                                        QObject* parent) override;

private:
    std::shared_ptr<IMeterFactory> m_meterFactory;
};

} // namespace KestruneCore
