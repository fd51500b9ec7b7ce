#pragma once
// The tables of the database, the fixed statements of the query objects and the DDL of the
// database the program supplies on its first start.

#include <QString>
#include <QStringList>

namespace schema {

struct Table {
    QString name;          // upper case, as in the database: "KFZDATA"
    QString baseSelect;    // the query object's select when the program starts
    QStringList insertColumns; // the columns the write statements name, in this order (never ID)
};

enum TableId { Stamm, Data, Term, Vertr, Files, Pers, WV, FB, FBE, Reifen, TableCount };

const Table &table(TableId id);

QString insertStatement(const Table &t); // INSERT INTO T (C1, ..., Cn) VALUES (:C1, ..., :Cn)
QString updateStatement(const Table &t); // UPDATE T SET C1 = :C1, ... WHERE T.ID = :OLD_ID
QString deleteStatement(const Table &t); // DELETE FROM T WHERE T.ID = :OLD_ID

// The vehicle ID as it stands in per-vehicle statements: a quoted string literal, '12'.
QString quotedId(int vehicleId);

// Per-vehicle selects of the query objects.
enum class CostPage { All, Fuel, Other };
QString costSelect(CostPage page, int vehicleId);
QString termSelect(int vehicleId);
QString vertrSelect(int vehicleId);
QString filesSelect(int vehicleId);
QString fbSelect(int vehicleId);
QString fbeSelect(int vehicleId);
QString reifenSelect(int vehicleId);
QString persSelect();
QString wvSelect(int vehicleId);

// The tables whose rows hang from a vehicle, in the order a vehicle's rows are deleted.
QStringList perVehicleTables();
QString deleteVehicleRows(const QString &table, int vehicleId); // "DELETE FROM kfzdata WHERE zid = '12'"

// DDL of the nine tables the program supplies, with generator and trigger each, and indexes.
QStringList suppliedDatabaseDdl();

// The tyre table: existence probe and the nine creation statements, exactly as they are run.
QString tyreTableProbe();
QStringList tyreTableDdl();
QString tyreBaseSelect();

} // namespace schema
