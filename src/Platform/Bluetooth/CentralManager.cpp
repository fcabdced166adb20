#include "CentralManager.h"

#include "BluezCentralManager.h"
#include "SimulatedCentralManager.h"

#include "Platform/Core/Console.h"

namespace lumivex {

QString CentralManager::defaultSpec() {
    const QString env = qEnvironmentVariable("LUMIVEX_RADIO");
    return env.isEmpty() ? QStringLiteral("bluez") : env;
}

std::unique_ptr<CentralManager> CentralManager::create(CentralManagerDelegate& delegate, const QString& spec) {
    if (spec.startsWith(QLatin1String("sim:"))) {
        auto script = SimulatedRadioScript::load(spec.mid(4));
        if (script) return std::make_unique<SimulatedCentralManager>(delegate, std::move(*script));
        console::print(QStringLiteral("Simulated radio: ") + script.error().description());
        SimulatedRadioScript none;
        none.initialState = CentralManagerState::unsupported;
        return std::make_unique<SimulatedCentralManager>(delegate, std::move(none));
    }
    if (spec != QLatin1String("bluez")) console::print(QStringLiteral("Unknown radio \"%1\", using BlueZ").arg(spec));
    return std::make_unique<BluezCentralManager>(delegate);
}

} // namespace lumivex
