#pragma once
// The fuel-data generator's estimate: after a forgotten fill-up to full, the quantity and price
// are estimated from the summary's average consumption and fuel cost per km.

#include "costentry.h"

#include <QString>
#include <QVector>
#include <optional>

namespace costs {

// What the window gathers when it opens, walking the fuel entries back from the newest.
struct GeneratorBasis {
    bool hasFull = false;       // a full fill-up with a reading exists
    int lastFullKm = 0;         // reading of the newest full fill-up; 0 without one
    int latestFuelKm = 0;       // reading of the newest fuel entry, full or partial; 0 without one
    double openPartial = 0;     // quantity filled since the newest full fill-up
};
// Entries in any order; other costs are passed over. Fuel entries without a reading cannot mark
// a position: their quantity counts as filled since the last full fill-up.
GeneratorBasis generatorBasis(const QVector<CostEntry> &entries);

struct FuelEstimate {
    bool ok = false;   // an entry can be inserted: enable "OK"
    QString reason;    // why not (German, for the window); empty when ok or no reading entered yet
    int distance = 0;  // km since the newest full fill-up; all three 0 when not ok
    double quantity = 0;
    double price = 0;

    QString distanceText() const { return QString::number(distance); }
    QString quantityText() const; // two decimals
    QString priceText() const;    // two decimals
};

// The estimate for the entered reading (empty while the field is empty). `averageText` and
// `fuelCostPerKmText` are the summary's texts as shown; "-" there means there is no basis and
// the reason says so, whatever the reading.
FuelEstimate estimateFuel(const GeneratorBasis &basis, const QString &averageText, const QString &fuelCostPerKmText,
                          std::optional<int> reading);

// The full fill-up to insert for an estimate that is ok: ART "t", VOLL "ja", today's date,
// GEFKM = distance, VERBRAUCH = quantity per 100 km (partial quantities left out).
CostEntry generatedEntry(const FuelEstimate &estimate, int reading, const QDate &today, int vehicleId);

} // namespace costs
