#include "ui/strip/StripModule.h"

#include "ui/scene/KestruneModule.h"
#include "ui/strip/IMeter.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Meter.h"
#include "ui/strip/StereoMeter.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Output.h"
#include "ui/strip/Pan.h"
#include "ui/strip/Passband.h"
#include "ui/strip/SpectrumAnalyzer.h"
#include "ui/strip/Valvora.h"

#include <QtQml>

namespace Kestrune::UI {

namespace {
template <typename Type>
void uncreatable(const char* qmlName, const QString& reason)
{
    qmlRegisterUncreatableType<Type>(KestruneModule::Uri, 1, 0, qmlName, reason);
}
} // namespace

void StripModule::registerUncreatables()
{
    using namespace UserInterface;
    uncreatable<IMeter>("IMeter", QStringLiteral("Cannot create IMeter from QML"));
    uncreatable<Meter>("MonoMeter", QStringLiteral("Cannot create MonoMeter from QML"));
    uncreatable<StereoMeter>("StereoMeterClass", QStringLiteral("Cannot create StereoMeterClass from QML"));
    uncreatable<SpectrumAnalyzer>("SpectrumAnalyzer", QStringLiteral("Cannot create SpectrumAnalyzer from QML"));
    uncreatable<Output>("Output", QStringLiteral("Cannot create Output from QML"));
    uncreatable<Pan>("Pan", QStringLiteral("Cannot create Pan from QML"));
    uncreatable<Passband>("Passband", QStringLiteral("Cannot create Passband from QML"));
    uncreatable<Input>("Input", QStringLiteral("Cannot create Input from QML"));
    uncreatable<Valvora>("Valvora", QStringLiteral("Cannot create Valvora from QML"));
    uncreatable<Insert>("Insert", QStringLiteral("Cannot create Insert from QML"));
    qmlRegisterAnonymousType<LcrMeter>(KestruneModule::Uri, 1);
}

} // namespace Kestrune::UI
