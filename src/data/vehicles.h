#pragma once
// Creating and deleting vehicles.

#include <QDate>
#include <QString>
#include <QStringList>

class DataSet;
class Database;

namespace vehicles {

inline const QStringList kFuelTypes = {
    QStringLiteral("Benzin"), QStringLiteral("Diesel"), QStringLiteral("Gas"), QStringLiteral("Autogas (LPG)"),
    QStringLiteral("Erdgas (CNG)"), QStringLiteral("Hybrid Elektro-Benzin"), QStringLiteral("Hybrid Elektro-Diesel"),
    QStringLiteral("Ethanol"), QStringLiteral("Elektro"), QStringLiteral("Wasserstoff"), QStringLiteral("Sonstige")};
inline const QStringList kUnits = {QStringLiteral("Liter"), QStringLiteral("KG")};
inline const QStringList kCurrencies = {QStringLiteral("EURO"), QStringLiteral("SFr")};

// The vehicle caption "NUMMER/ BEZ" (status bar, dialog titles) and label "NUMMER / BEZ".
QString caption(const QString &nummer, const QString &bez);
QString label(const QString &nummer, const QString &bez);

// Appends the new vehicle's row: DATUM today, no driver, no responsible person.
void beginNew(DataSet &stamm, const QDate &today);
// Sets the creation defaults on the appended row (before it is inserted).
void applyCreationDefaults(DataSet &stamm);

// Deletes a vehicle and every row that hangs from it, all in one transaction: a failure leaves
// the vehicle and all its rows in place. `withTyres` is false while the tyre table is unknown.
void deleteVehicle(Database &db, int vehicleId, bool withTyres);

} // namespace vehicles
