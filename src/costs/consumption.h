#pragma once
// The distance and consumption stored on full fill-ups (GEFKM, VERBRAUCH), and the odometer
// check of the fuel dialog.

#include "costentry.h"

#include <QString>
#include <QVector>
#include <optional>

namespace costs {

// A write to one entry. An empty field means: leave that column as it is.
struct ConsumptionUpdate {
    int id = 0;
    std::optional<int> gefkm;
    std::optional<double> verbrauch;
    bool operator==(const ConsumptionUpdate &) const = default;
};

// Runs the recomputation over one vehicle's entries (any order; they are taken by date, then
// odometer reading). On every full fill-up after the first: GEFKM = reading - reading of the
// previous full fill-up, and when that is above 0, VERBRAUCH = (its quantity + the partial
// quantities since) per 100 km; the first full fill-up gets VERBRAUCH 0. Partial fill-ups are
// never written; a distance of 0 or below is written but leaves VERBRAUCH alone.
// A full fill-up without an odometer reading cannot bound a distance: its quantity is carried
// like a partial one and nothing is written on it.
// Returns only the writes that change a stored value, in entry order, so that writing them gives
// the same table as writing every value.
QVector<ConsumptionUpdate> recomputeConsumption(const QVector<CostEntry> &entries);

// The fuel dialog's check before saving. `saved` are the cost list's saved entries (any order),
// `editedId` the ID of the entry being edited (0 for a new one). When the list holds more than
// one saved entry and another entry has a higher reading than `km` with an earlier date than
// `date`, returns the question to ask (Yes goes on, No keeps the dialog open); else nothing.
std::optional<QString> odometerQuestion(const QVector<CostEntry> &saved, int editedId, int km, const QDate &date);

} // namespace costs
