#pragma once
// What the fuel dialog, the other-cost dialog and the fuel-data generator do to the cost list
// when they create an entry: the new row as the dialog opens it, the odometer question before
// saving, and the save itself. The dialogs bind their fields to the row in between; tools without
// a window set the same columns with DataSet::setValue.

#include "costentry.h"

#include <QDate>
#include <QString>
#include <optional>

class DataSet;
class Database;

namespace costs {

// New mode of the fuel dialog: appends a row to the cost list with ZID, DATUM = today, ART "t",
// and KMSTND = the summary's odometer text unless that is "-".
void beginFuelEntry(DataSet &costList, int vehicleId, const QDate &today, const QString &odometerText);
// New mode of the other-cost dialog: the same with ART "s".
void beginOtherCost(DataSet &costList, int vehicleId, const QDate &today, const QString &odometerText);

// The fuel dialog's check before "OK" for the cost list's current row (new or edited) with the
// reading and date it holds now: the question to ask, or nothing. Only the list's saved rows
// count, and never the row itself.
std::optional<QString> fuelOdometerQuestion(const DataSet &costList);

// The fuel dialog's "OK" once the question (if any) was answered Yes: VOLL "ja" or "nein", the
// row saved and the vehicle's GEFKM and VERBRAUCH recomputed, in one transaction. On an error
// nothing is kept: the database is as before and the list is read again (the pending row of a
// failed save stays pending, so the dialog can keep its input). Throws DbError.
void saveFuelEntry(DataSet &costList, Database &db, bool full);

// Fills the cost list's appended row with an entry built by a rule (the generator's estimate):
// ZID, DATUM, KMSTND, PREIS, LITER, VOLL, ART, TEXT, GEFKM and VERBRAUCH; empty values stay empty.
// VOLL is written for fuel entries only. The caller posts the row.
void fillEntry(DataSet &costList, const CostEntry &entry);

} // namespace costs
