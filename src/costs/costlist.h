#pragma once
// The cost list (the main window's query object over KFZDATA behind the pages "Alle Kosten",
// "Kraftstoffkosten" and "Sonstige Kosten"): reloading it for a page, writing a dialog's values
// into its row, deleting an entry, and the entries the summary is computed from.

#include "costentry.h"
#include "costinput.h"

#include "data/schema.h"

#include <QVector>

class DataSet;
class Database;

namespace costs {

// Closes the list, gives it the page's select for the vehicle, opens it and goes to its last row,
// which in the list's order is the newest entry.
void reloadCostList(DataSet &list, schema::CostPage page, int vehicleId);

// Writes a dialog's checked values into the list's current row (appended or being edited):
// DATUM, KMSTND, PREIS and ART, and LITER for a fuel entry or TEXT for an other cost. VOLL is
// written by the fuel save itself.
void putEntryValues(DataSet &list, const EntryValues &values);

// Deletes the list's current entry. Deleting a fuel entry changes the intervals of the full
// fill-ups after it, so the vehicle's GEFKM and VERBRAUCH are recomputed in the same transaction;
// on an error nothing is deleted and the list is read again. Does nothing on an empty list.
// Throws DbError.
void deleteCostEntry(DataSet &list, Database &db);

// All entries of the vehicle for the summary: the list's own rows when it holds exactly the
// vehicle's "all entries" select and nothing pending, else read from the database.
QVector<CostEntry> summaryEntries(Database &db, const DataSet &list, int vehicleId);

} // namespace costs
