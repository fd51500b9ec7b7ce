/*
 * Holds the database vocabulary: for each TableId a table name, a start-up select and the columns
 * that write statements bind. From these it builds the insert, update and delete texts. Each
 * per-vehicle select goes through perVehicle, which puts the vehicle ID as a quoted literal
 * between a fixed head and tail. suppliedDatabaseDdl and tyreTableDdl return the statement lists
 * that create a fresh database and add the tyre table, and the caller runs them.
 */
#include "schema.h"

namespace schema {

namespace {

// Indexed by TableId, so the rows must stay in the enum's order. ID is left out because the
// trigger assigns it on insert and updates match it through :OLD_ID.
const QStringList kCols[TableCount] = {
    // KFZDAT
    {"DATUM", "BEZ", "NUMMER", "TACHOSTART", "TINH", "AU", "TUEV", "KDATUM", "ERSTZUL", "KPREIS",
     "BEMERK1", "FGSTNR", "FAHRER", "INSTDAT", "INSTKM", "SIKM", "PRIVAT", "KME", "WAEHR", "KRSTART",
     "LEAS", "AKTPREIS", "LEASSTART", "STANDORT", "VERANTW", "BILD", "TERMIN", "NOTIZ", "FLAG"},
    // KFZDATA
    {"DATUM", "KMSTND", "PREIS", "LITER", "VOLL", "ART", "TEXT", "SERVICE", "TART", "KRART", "GEFKM",
     "VERBRAUCH", "ZID", "AKID"},
    // KFZTERM
    {"ZID", "STARTDATE", "STARTTIME", "ENDDATE", "ENDTIME", "DESCRIPTION", "WICHTIG", "ERLEDIGT",
     "STATUS", "FAHRZEUG", "ERL"},
    // KFZVERTR
    {"ZID", "TITEL", "BESCHR", "BEMERK", "KOSTEN", "KONTERV", "KAUTO", "KERSTER", "BEMERK2"},
    // KFZFILES
    {"ZID", "BESCHR", "FNAME"},
    // KFZPERS
    {"NAME", "VORNAME", "STRASSE", "PLZ", "ORT", "TELEFON1", "TELEFON2", "ABTLG", "BEMERK", "FSCHEIN",
     "FSCHEINTERM", "STANDORT", "EMAIL"},
    // KFZWV
    {"ZID", "TEXT", "PREIS"},
    // KFZFB
    {"ZID", "DAT1", "DAT2", "ZEIT1", "ZEIT2", "TACHO1", "TACHO2", "VON", "UEBER", "NACH", "ZWECK",
     "BESUCHT", "ART", "FAHRER", "DAKTIV", "NR"},
    // KFZFBE
    {"ZID", "TEXT", "RUBRIK"},
    // KFZREIFEN
    {"ZID", "DATUM", "HERST", "BEZ", "ART", "ACHSE", "SEITE", "BEMERK", "EALTER", "EZUSTAND",
     "MONTIERT", "EFELGE", "EDOT"},
};

// Also in TableId order, because table() indexes this array directly with the enum value.
const Table kTables[TableCount] = {
    {"KFZDAT", "select * from KFZDAT order by NUMMER", kCols[Stamm]},
    {"KFZDATA", "select * from KFZDATA order by DATUM", kCols[Data]},
    {"KFZTERM", "select * from KFZTERM", kCols[Term]},
    {"KFZVERTR", "select * from KFZVERTR", kCols[Vertr]},
    {"KFZFILES", "select * from KFZFILES", kCols[Files]},
    {"KFZPERS", "select * from KFZPERS order by Name, Vorname", kCols[Pers]},
    {"KFZWV", "select * from KFZWV", kCols[WV]},
    {"KFZFB", "select * from KFZFB", kCols[FB]},
    {"KFZFBE", "select * from KFZFBE", kCols[FBE]},
    {"KFZREIFEN", "select * from KFZREIFEN", kCols[Reifen]},
};

// Column definitions of the supplied tables, in column order. ID is assigned by a trigger.
const char *const kSuppliedTables[][2] = {
    {"KFZDAT",
     "ID INTEGER NOT NULL PRIMARY KEY, DATUM DATE NOT NULL, BEZ VARCHAR(60), NUMMER VARCHAR(12), "
     "TACHOSTART INTEGER, TINH INTEGER, AU DATE, TUEV DATE, KDATUM DATE, ERSTZUL DATE, "
     "KPREIS DOUBLE PRECISION, BEMERK1 VARCHAR(255), FGSTNR VARCHAR(30), FAHRER VARCHAR(50), "
     "INSTDAT DATE, INSTKM INTEGER, SIKM INTEGER, PRIVAT VARCHAR(4), KME SMALLINT, WAEHR SMALLINT, "
     "KRSTART INTEGER, LEAS VARCHAR(4), AKTPREIS DOUBLE PRECISION, LEASSTART DATE, "
     "STANDORT VARCHAR(200), VERANTW VARCHAR(50), BILD VARCHAR(255), TERMIN VARCHAR(1), "
     "NOTIZ VARCHAR(2048), FLAG INTEGER"},
    {"KFZDATA",
     "DATUM DATE, KMSTND INTEGER, PREIS DOUBLE PRECISION, LITER DOUBLE PRECISION, VOLL VARCHAR(4), "
     "ART VARCHAR(1), TEXT VARCHAR(255), SERVICE VARCHAR(4), TART SMALLINT, KRART SMALLINT, "
     "ID INTEGER NOT NULL PRIMARY KEY, GEFKM INTEGER, VERBRAUCH DOUBLE PRECISION, ZID INTEGER, "
     "AKID INTEGER"},
    {"KFZTERM",
     "ZID INTEGER NOT NULL, STARTDATE DATE, STARTTIME TIME, ENDDATE DATE, ENDTIME TIME, "
     "DESCRIPTION VARCHAR(255), WICHTIG VARCHAR(1), ERLEDIGT DATE, STATUS VARCHAR(255), "
     "ID INTEGER NOT NULL PRIMARY KEY, FAHRZEUG VARCHAR(76), ERL SMALLINT"},
    {"KFZVERTR",
     "ID INTEGER NOT NULL PRIMARY KEY, ZID INTEGER, TITEL VARCHAR(100), BESCHR VARCHAR(255), "
     "BEMERK VARCHAR(2048), KOSTEN VARCHAR(30), KONTERV VARCHAR(30), KAUTO VARCHAR(30), "
     "KERSTER VARCHAR(30), BEMERK2 VARCHAR(2048)"},
    {"KFZFILES",
     "ID INTEGER NOT NULL PRIMARY KEY, ZID INTEGER, BESCHR VARCHAR(255), FNAME VARCHAR(1024)"},
    {"KFZPERS",
     "ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50), VORNAME VARCHAR(50), STRASSE VARCHAR(100), "
     "PLZ VARCHAR(10), ORT VARCHAR(100), TELEFON1 VARCHAR(50), TELEFON2 VARCHAR(50), "
     "ABTLG VARCHAR(50), BEMERK VARCHAR(255), FSCHEIN VARCHAR(50), FSCHEINTERM DATE, "
     "STANDORT VARCHAR(200), EMAIL VARCHAR(100)"},
    {"KFZWV", "ID INTEGER NOT NULL PRIMARY KEY, ZID INTEGER, TEXT VARCHAR(255), PREIS DOUBLE PRECISION"},
    {"KFZFB",
     "ID INTEGER NOT NULL PRIMARY KEY, ZID INTEGER, DAT1 VARCHAR(40), DAT2 VARCHAR(40), "
     "ZEIT1 VARCHAR(40), ZEIT2 VARCHAR(40), TACHO1 VARCHAR(40), TACHO2 VARCHAR(40), "
     "VON VARCHAR(255), UEBER VARCHAR(255), NACH VARCHAR(255), ZWECK VARCHAR(255), "
     "BESUCHT VARCHAR(255), ART VARCHAR(40), FAHRER VARCHAR(255), DAKTIV VARCHAR(40), NR VARCHAR(40)"},
    {"KFZFBE", "ID INTEGER NOT NULL PRIMARY KEY, ZID INTEGER, TEXT VARCHAR(255), RUBRIK INTEGER"},
};

// For example perVehicle("SELECT * FROM kfzvertr WHERE zid = ", 12, " ORDER BY titel") gives
// "SELECT * FROM kfzvertr WHERE zid = '12' ORDER BY titel". The empty default tail serves the
// selects that have no ordering.
QString perVehicle(const char *head, int vehicleId, const char *tail = "")
{
    return QLatin1String(head) + quotedId(vehicleId) + QLatin1String(tail);
}

} // namespace

const Table &table(TableId id)
{
    // There is no range check: id must be below TableCount, and TableCount itself is not a valid
    // argument.
    return kTables[id];
}

QString insertStatement(const Table &t)
{
    QStringList params;
    // Parameter names equal column names, so callers bind each value under its column's name.
    for (const QString &c : t.insertColumns)
        params << QLatin1Char(':') + c;
    // For KFZWV this gives "INSERT INTO KFZWV (ZID, TEXT, PREIS) VALUES (:ZID, :TEXT, :PREIS)".
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(t.name, t.insertColumns.join(QLatin1String(", ")), params.join(QLatin1String(", ")));
}

QString updateStatement(const Table &t)
{
    QStringList sets;
    for (const QString &c : t.insertColumns)
        sets << c + QLatin1String(" = :") + c;
    // Both %1 take t.name. For KFZWV this gives "UPDATE KFZWV SET ZID = :ZID, TEXT = :TEXT, PREIS
    // = :PREIS WHERE KFZWV.ID = :OLD_ID". The key needs its own parameter because ID is never
    // among the columns.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %1.ID = :OLD_ID").arg(t.name, sets.join(QLatin1String(", ")));
}

QString deleteStatement(const Table &t)
{
    return QStringLiteral("DELETE FROM %1 WHERE %1.ID = :OLD_ID").arg(t.name);
}

QString quotedId(int vehicleId)
{
    // 12 becomes '12', and -1 becomes '-1'.
    return QLatin1Char('\'') + QString::number(vehicleId) + QLatin1Char('\'');
}

QString costSelect(CostPage page, int vehicleId)
{
    // ART 't' selects the fuel rows and 's' the other costs. All, and any value outside the enum,
    // falls through to the unfiltered select after the switch.
    switch (page) {
    case CostPage::Fuel:
        return perVehicle("SELECT * FROM kfzdata WHERE zid = ", vehicleId, " AND ART='t' ORDER BY Datum, kmstnd");
    case CostPage::Other:
        return perVehicle("SELECT * FROM kfzdata WHERE zid = ", vehicleId, " AND ART='s' ORDER BY Datum, kmstnd");
    case CostPage::All:
        break;
    }
    return perVehicle("SELECT * FROM kfzdata WHERE zid = ", vehicleId, " ORDER BY Datum, kmstnd");
}

QString termSelect(int id) { return perVehicle("SELECT * FROM kfzterm WHERE zid = ", id, " ORDER BY startdate,starttime"); }
QString vertrSelect(int id) { return perVehicle("SELECT * FROM kfzvertr WHERE zid = ", id, " ORDER BY titel"); }
QString filesSelect(int id) { return perVehicle("SELECT * FROM kfzfiles WHERE zid = ", id, " ORDER BY beschr"); }
// kfzfb and kfzfbe have no ORDER BY, so their row order is left to the database.
QString fbSelect(int id) { return perVehicle("SELECT * FROM kfzfb WHERE zid = ", id); }
QString fbeSelect(int id) { return perVehicle("SELECT * FROM kfzfbe WHERE zid = ", id); }
// Ordering by id follows insertion order as long as the generator assigns the IDs.
QString reifenSelect(int id) { return perVehicle("SELECT * FROM kfzreifen WHERE zid = ", id, " ORDER BY id"); }
QString persSelect() { return QStringLiteral("SELECT * FROM kfzpers ORDER BY name, vorname"); }
QString wvSelect(int id) { return perVehicle("SELECT * FROM kfzwv WHERE zid = ", id, " ORDER BY text"); }

QStringList perVehicleTables()
{
    // KFZDAT is absent because deleteVehicle removes it by ID. KFZPERS is absent because persons
    // carry no ZID. KFZREIFEN comes last, and deleteVehicle may skip it.
    return {QStringLiteral("KFZDATA"), QStringLiteral("KFZTERM"), QStringLiteral("KFZVERTR"),
            QStringLiteral("KFZFILES"), QStringLiteral("KFZWV"), QStringLiteral("KFZFB"),
            QStringLiteral("KFZFBE"), QStringLiteral("KFZREIFEN")};
}

QString deleteVehicleRows(const QString &table, int vehicleId)
{
    // The name is lowered; deleteVehicleRows("KFZWV", 12) gives "DELETE FROM kfzwv WHERE zid =
    // '12'".
    return QLatin1String("DELETE FROM ") + table.toLower() + QLatin1String(" WHERE zid = ") + quotedId(vehicleId);
}

QStringList suppliedDatabaseDdl()
{
    QStringList ddl;
    // Each of the nine tables gets three statements: the table, its generator GEN_<name>_ID, and a
    // trigger that fills ID only when it is NULL, so an explicitly given ID is kept. KFZREIFEN is
    // not among them; tyreTableDdl adds it later.
    for (const auto &t : kSuppliedTables) {
        const QString name = QLatin1String(t[0]);
        ddl << QStringLiteral("CREATE TABLE %1 (%2)").arg(name, QLatin1String(t[1]));
        ddl << QStringLiteral("CREATE GENERATOR GEN_%1_ID").arg(name);
        ddl << QStringLiteral("CREATE TRIGGER TR_%1_ID FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS "
                              "BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_%1_ID, 1); END")
                   .arg(name);
    }
    // Every per-vehicle select filters by ZID; the cost list also orders by date and odometer.
    ddl << QStringLiteral("CREATE INDEX IX_KFZDATA_ZID ON KFZDATA (ZID, DATUM, KMSTND)");
    // KFZDATA is left out here because it already has the composite index above.
    for (const char *t : {"KFZTERM", "KFZVERTR", "KFZFILES", "KFZWV", "KFZFB", "KFZFBE"})
        ddl << QStringLiteral("CREATE INDEX IX_%1_ZID ON %1 (ZID)").arg(QLatin1String(t));
    // Serves the ORDER BY NUMMER of the vehicles' base select, and the next index serves
    // termSelect's ordering by start date.
    ddl << QStringLiteral("CREATE INDEX IX_KFZDAT_NUMMER ON KFZDAT (NUMMER)");
    ddl << QStringLiteral("CREATE INDEX IX_KFZTERM_START ON KFZTERM (STARTDATE)");
    return ddl;
}

QString tyreTableProbe()
{
    // Relation names are stored in upper case in rdb$relations, hence 'KFZREIFEN'. The probe
    // returns a row only when the table exists.
    return QStringLiteral("SELECT 1 FROM rdb$relations where rdb$relation_name = 'KFZREIFEN'");
}

QStringList tyreTableDdl()
{
    // The create names nine columns and the five ALTERs add the rest, giving ID plus the 13
    // columns of kCols[Reifen]. Setting the generator to 0 makes the first trigger-assigned ID 1,
    // since GEN_ID increments before returning.
    return {
        QStringLiteral("CREATE TABLE KFZREIFEN(id INTEGER PRIMARY KEY,zid INTEGER,datum VARCHAR(30),herst VARCHAR(30),bez VARCHAR(30),art VARCHAR(12),achse VARCHAR(8),seite VARCHAR(8),bemerk VARCHAR(230))"),
        QStringLiteral("ALTER TABLE kfzreifen ADD Ealter varchar(3)"),
        QStringLiteral("ALTER TABLE kfzreifen ADD Ezustand varchar(10)"),
        QStringLiteral("ALTER TABLE kfzreifen ADD montiert varchar(4)"),
        QStringLiteral("ALTER TABLE kfzreifen ADD Efelge varchar(6)"),
        QStringLiteral("ALTER TABLE kfzreifen ADD EDOT varchar(8)"),
        QStringLiteral("CREATE GENERATOR GEN_KFZREIFEN_ID;"),
        QStringLiteral("SET GENERATOR GEN_KFZREIFEN_ID TO 0;"),
        QStringLiteral("CREATE TRIGGER TR_FLD FOR KFZREIFEN ACTIVE BEFORE INSERT POSITION 0 AS BEGIN if (NEW.ID is NULL) then NEW.ID = GEN_ID(GEN_KFZREIFEN_ID, 1);END;"),
    };
}

QString tyreBaseSelect()
{
    // Unlike reifenSelect, this has neither a vehicle filter nor an ordering.
    return QStringLiteral("select * from KFZREIFEN");
}

} // namespace schema
