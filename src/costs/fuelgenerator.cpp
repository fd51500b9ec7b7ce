/*
 * Turns a vehicle's cost entries and the summary's average consumption and fuel cost per km into
 * an estimated full fill-up. generatorBasis walks the sorted fuel entries backwards from the
 * newest and stops at the newest full fill-up with a reading. estimateFuel checks that basis and
 * the entered reading in a fixed order and returns either a reason or distance, quantity and
 * price. generatedEntry builds the CostEntry to insert from an estimate that is ok.
 */
#include "fuelgenerator.h"

#include "common/formats.h"

namespace costs {

GeneratorBasis generatorBasis(const QVector<CostEntry> &input)
{
    // Sorts a copy, so the caller's vector keeps its order; the reverse walk then starts at the
    // end of the date-and-km order.
    QVector<CostEntry> entries = input;
    sortByDateAndKm(entries);

    GeneratorBasis b;
    bool latestFound = false;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const CostEntry &e = *it;
        if (!e.isFuel())
            continue;
        // Example: newest a partial of 20 L without a reading, then a full fill-up at 12,000 km.
        // This gives latestFuelKm 12,000, lastFullKm 12,000 and openPartial 20.
        if (!e.km) {
            b.openPartial += e.litersOrZero();
            continue;
        }
        // Only the first fuel entry met that has a reading sets latestFuelKm. When that entry is
        // the full fill-up itself, latestFuelKm and lastFullKm are equal.
        if (!latestFound) {
            b.latestFuelKm = *e.km;
            latestFound = true;
        }
        if (e.full) {
            b.hasFull = true;
            b.lastFullKm = *e.km;
            // Older entries, full or partial, no longer count toward openPartial.
            break;
        }
        b.openPartial += e.litersOrZero();
    }
    return b;
}

QString FuelEstimate::quantityText() const
{
    return fmt::fixed(quantity, 15, 2);
}

QString FuelEstimate::priceText() const
{
    return fmt::fixed(price, 15, 2);
}

// The checks run in order: missing averages win over everything, then a missing full fill-up, then
// an absent reading (which gives no reason), then the two reading bounds.
FuelEstimate estimateFuel(const GeneratorBasis &basis, const QString &averageText, const QString &fuelCostPerKmText,
                          std::optional<int> reading)
{
    FuelEstimate e;
    const auto average = fmt::parseNumber(averageText);
    const auto perKm = fmt::parseNumber(fuelCostPerKmText);
    if (!average || !perKm) {
        e.reason = QStringLiteral("Keine Schätzung möglich: Durchschnittsverbrauch und Kraftstoffkosten pro KM "
                                  "fehlen noch. Dafür werden mindestens zwei Volltankungen mit verschiedenem "
                                  "Tachostand benötigt.");
        return e;
    }
    if (!basis.hasFull) {
        e.reason = QStringLiteral("Keine Schätzung möglich: Es gibt noch keine Volltankung mit Tachostand.");
        return e;
    }
    if (!reading)
        return e;
    if (*reading <= basis.latestFuelKm) {
        e.reason = QStringLiteral("Der Tachostand muss höher sein als der zuletzt erfasste Tachostand (%1 KM).")
                       .arg(basis.latestFuelKm);
        return e;
    }
    // A later-dated entry can carry a lower reading than the last full fill-up; no distance
    // would then be driven and the consumption could not be divided by it.
    if (*reading <= basis.lastFullKm) {
        e.reason = QStringLiteral("Der Tachostand muss höher sein als der Tachostand der letzten Volltankung (%1 KM).")
                       .arg(basis.lastFullKm);
        return e;
    }
    // Example: average 7.5, cost per km 0.12, lastFullKm 12,000, reading 12,600, openPartial 20.
    // This gives distance 600, quantity 7.5*600/100-20 = 25 and price 0.12*600 = 72.
    e.ok = true;
    e.distance = *reading - basis.lastFullKm;
    e.quantity = *average * e.distance / 100 - basis.openPartial;
    e.price = *perKm * e.distance;
    return e;
}

CostEntry generatedEntry(const FuelEstimate &estimate, int reading, const QDate &today, int vehicleId)
{
    CostEntry c;
    c.vehicleId = vehicleId;
    c.date = today;
    c.art = QStringLiteral("t");
    c.km = reading;
    c.gefkm = estimate.distance;
    c.liters = estimate.quantity;
    c.price = estimate.price;
    // With the example, 25/(600/100) gives about 4.17 L per 100 km. The open partial quantity is
    // not in it. A distance of 0 leaves verbrauch unset instead of dividing by zero.
    if (estimate.distance > 0)
        c.verbrauch = estimate.quantity / (estimate.distance / 100.0);
    c.full = true;
    return c;
}

} // namespace costs
