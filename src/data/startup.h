#pragma once
// The start-up preparation: formats, mobile mode, data folder, restore switch, database location,
// connection, query objects, tyre table and the start-up settings. Runs once when the main window
// is created; the first start on a machine also supplies the data folder, database and settings.

#include <QString>
#include <QStringList>

struct AppContext;
class Database;
class DataStore;

namespace startup {

inline const QString kConnectionError = QStringLiteral(
    "Fehler beim Verbinden mit der Kfz-Datenbank. Bitte überprüfen Sie, ob der Datenbankserver "
    "erreichbar bzw. das lokale Datenbankfile vorhanden ist. Bitte wählen Sie die Datenbank im "
    "nachfolgendem Dialog.");

// The system-wide application data folder followed by "velmora/Rovanta_v6/".
QString defaultDataFolder();

// Creates the data folder, the supplied database "rov6_test.dat" with its nine tables and the
// supplied settings file. The database is built under a temporary name and renamed at the end,
// so a failed first start leaves no half-made database behind. Returns an error text, or empty.
QString provision(const QString &dataFolder);

// Creates the nine supplied tables in an open, empty database.
void createSuppliedTables(Database &db);

// Creates the tyre table when the database lacks it; true when it was created.
bool ensureTyreTable(Database &db);

// The whole preparation. `args` are the command-line arguments without the program name.
// Messages go through the platform layer; the outcome is in `ctx`.
void prepare(const QStringList &args, DataStore &store, AppContext &ctx);

// Reads sound, window, reminder and threshold settings into `ctx`.
void readStartupSettings(AppContext &ctx);

} // namespace startup
