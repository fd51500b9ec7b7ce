/*
 * Builds vehicle captions and handles creating and deleting a vehicle's master row. beginNew
 * appends a row and fills its first fields, and applyCreationDefaults fills the rest before the
 * caller inserts it. deleteVehicle removes the master row by ID and its dependent rows by ZID.
 */
#include "vehicles.h"

#include "data/database.h"
#include "data/dataset.h"
#include "data/schema.h"

namespace vehicles {

QString caption(const QString &nummer, const QString &bez)
{
    // "AB 12" and "Golf" give "AB 12/ Golf" here and "AB 12 / Golf" in label.
    return nummer + QStringLiteral("/ ") + bez;
}

QString label(const QString &nummer, const QString &bez)
{
    return nummer + QStringLiteral(" / ") + bez;
}

void beginNew(DataSet &stamm, const QDate &today)
{
    stamm.append();
    stamm.setValue(QStringLiteral("DATUM"), today);
    // "0" as text stands for no driver, and below for no responsible person.
    stamm.setValue(QStringLiteral("FAHRER"), QStringLiteral("0"));
    stamm.setValue(QStringLiteral("VERANTW"), QStringLiteral("0"));
}

void applyCreationDefaults(DataSet &stamm)
{
    stamm.setValue(QStringLiteral("TACHOSTART"), 1);
    stamm.setValue(QStringLiteral("TINH"), 50);
    stamm.setValue(QStringLiteral("PRIVAT"), QStringLiteral("nein"));
    stamm.setValue(QStringLiteral("KME"), 0);
    stamm.setValue(QStringLiteral("WAEHR"), 0);
    stamm.setValue(QStringLiteral("KRSTART"), 0);
    stamm.setValue(QStringLiteral("AKTPREIS"), 1.0);
}

void deleteVehicle(Database &db, int vehicleId, bool withTyres)
{
    Transaction tx(db);
    // The master row is matched by ID through the prepared statement; the dependent tables are
    // matched by ZID.
    QSqlQuery vehicle = db.prepare(schema::deleteStatement(schema::table(schema::Stamm)));
    vehicle.bindValue(QStringLiteral(":OLD_ID"), vehicleId);
    Database::execPrepared(vehicle);
    for (const QString &table : schema::perVehicleTables()) {
        // When withTyres is false the tyre rows are kept and all other dependent rows are deleted.
        if (table == QLatin1String("KFZREIFEN") && !withTyres)
            continue;
        db.exec(schema::deleteVehicleRows(table, vehicleId));
    }
    tx.commit();
}

} // namespace vehicles
