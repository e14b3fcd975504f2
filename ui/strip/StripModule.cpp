#include "ui/strip/StripModule.h"

#include "ui/scene/KestruneModule.h"
#include "ui/strip/IMeter.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Meter.h"
#include "ui/strip/StereoMeter.h"

#include <QtQml>

namespace Kestrune::UI {

namespace {
template <typename Type>
void uncreatable(const char* qmlName)
{
    qmlRegisterUncreatableType<Type>(KestruneModule::Uri, 1, 0, qmlName,
                                     QStringLiteral("Cannot create %1 from QML").arg(QLatin1String(qmlName)));
}
} // namespace

void StripModule::registerUncreatables()
{
    using namespace UserInterface;
    uncreatable<IMeter>("IMeter");
    uncreatable<Meter>("MonoMeter");
    uncreatable<StereoMeter>("StereoMeterClass");
    qmlRegisterAnonymousType<LcrMeter>(KestruneModule::Uri, 1);
}

} // namespace Kestrune::UI
