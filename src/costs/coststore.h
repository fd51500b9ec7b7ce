#pragma once
// Loading cost entries and vehicle figures for the cost rules, and writing the recomputed
// consumption back. Every function throws DbError with the database's text.

#include "consumption.h"
#include "costentry.h"

#include "data/database.h"

#include <QSqlRecord>
#include <QVector>

class DataSet;

namespace costs {

// All entries of the vehicle, in the order of the cost list's "all entries" select.
QVector<CostEntry> loadCostEntries(Database &db, int vehicleId);
// The rows of a query object over KFZDATA (for instance the cost list as it stands).
QVector<CostEntry> costEntriesOf(const DataSet &set);
CostEntry costEntryFromRecord(const QSqlRecord &record);

// The vehicle's columns the evaluations read; default values when the vehicle does not exist.
VehicleFigures loadVehicleFigures(Database &db, int vehicleId);

// Writes the updates in one transaction: all of them or, on an error, none. A transaction the
// caller already holds is used instead (its commit then decides).
void applyConsumption(Database &db, const QVector<ConsumptionUpdate> &updates);

// Loads the vehicle's entries, recomputes GEFKM and VERBRAUCH and writes what changed, all in one
// transaction. Returns the number of rows written. This is what the fuel dialog runs after saving.
int storeConsumption(Database &db, int vehicleId);

} // namespace costs
