/*
 * Runs the start-up sequence that prepare drives from top to bottom. It fixes the program and data
 * folders, supplies a first-start data folder through provision, reads the database location from
 * the settings file, opens the connection and the query objects, and makes sure the tyre table
 * exists. Each step records its outcome in AppContext. On a failure prepare shows a message and
 * returns before preparedFully is set; a failed connection also sets dbError and mustQuit.
 */
#include "startup.h"

#include "app/appcontext.h"
#include "app/settings.h"
#include "common/formats.h"
#include "data/datastore.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace startup {

QString defaultDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The trailing slash added below matters because callers append file names directly, as in
    // dataFolder + "rov6_test.dat".
    if (base.isEmpty())
        base = QDir::rootPath(); // no application data folder: the folder on the current drive
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("velmora/Rovanta_v6/");
}

void createSuppliedTables(Database &db)
{
    // An exception from exec skips the commit, so the statements are not committed.
    Transaction tx(db);
    for (const QString &statement : schema::suppliedDatabaseDdl())
        db.exec(statement);
    tx.commit();
}

bool ensureTyreTable(Database &db)
{
    // Only a found row yields a valid value; then the database is left untouched and the result is
    // false.
    if (db.scalar(schema::tyreTableProbe()).isValid())
        return false;
    Transaction tx(db);
    for (const QString &statement : schema::tyreTableDdl())
        db.exec(statement);
    tx.commit();
    return true;
}

QString provision(const QString &dataFolder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dataFolder))
        return QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(dataFolder);
    const QString finalPath = dataFolder + QStringLiteral("rov6_test.dat");
    const QString tempPath = finalPath + QStringLiteral(".neu");
    // An existing database is never replaced. A temporary file left by an earlier failed run is
    // removed before rebuilding.
    if (!QFileInfo::exists(finalPath)) {
        QFile::remove(tempPath);
        try {
            Database::createFile(tempPath);
            Database db;
            // With an empty server name the file is opened as a local database.
            db.open(QString(), tempPath);
            createSuppliedTables(db);
            // Closed before the rename, so the file is not held open while it is moved.
            db.close();
        } catch (const DbError &e) {
            QFile::remove(tempPath);
            return QStringLiteral("Die Datenbank %1 kann nicht angelegt werden:\n%2").arg(finalPath, e.text());
        }
        if (!QFile::rename(tempPath, finalPath)) {
            QFile::remove(tempPath);
            return QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(finalPath);
        }
    }
    const QString iniPath = dataFolder + settings::kFileName;
    // The settings file is written only when absent, so existing settings survive even when the
    // database was just created.
    if (!QFileInfo::exists(iniPath) && !SettingsFile::writeSupplied(iniPath))
        return QStringLiteral("In %1 kann nicht geschrieben werden").arg(iniPath);
    return QString();
}

void readStartupSettings(AppContext &ctx)
{
    const SettingsFile ini(ctx.settingsPath());
    // Only the exact text "ja" counts, so a missing entry gives false.
    ctx.saveWindow = ini.text(settings::kFenster, QStringLiteral("speichern")) == QLatin1String("ja");
    ctx.remVisible = ini.text(settings::kTermin, QStringLiteral("rem")) == QLatin1String("ja");
    ctx.remRed = ini.integer(settings::kRemRed);
    ctx.remGreen = ini.integer(settings::kRemGreen);
    ctx.remYellow = ini.integer(settings::kRemYellow);
    ctx.sound = ini.text(settings::kProgramm, QStringLiteral("sound")) == QLatin1String("ja");
}

void prepare(const QStringList &args, DataStore &store, AppContext &ctx)
{
    // 1. Formats for the whole run.
    fmt::installFixedFormats();

    // 2. Mobile mode: a settings file beside the program that says so.
    if (ctx.programFolder.isEmpty() && QCoreApplication::instance())
        ctx.programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // Ensures the trailing slash, so settings::kFileName can be appended directly.
    if (!ctx.programFolder.isEmpty() && !ctx.programFolder.endsWith(QLatin1Char('/')))
        ctx.programFolder += QLatin1Char('/');
    const SettingsFile besideProgram(ctx.programFolder + settings::kFileName);
    // Mobile mode needs both the settings file beside the program and its mobil entry set to "ja".
    ctx.mobile = !ctx.programFolder.isEmpty() && besideProgram.exists()
                 && besideProgram.text(settings::kProgramm, QStringLiteral("mobil")) == QLatin1String("ja");

    // 4. Data folder; on the very first start it is supplied with database and settings.
    if (ctx.dataFolder.isEmpty())
        ctx.dataFolder = ctx.mobile ? ctx.programFolder : defaultDataFolder();
    // Mobile mode never provisions. A provisioning error is shown, but the start-up continues.
    if (!ctx.mobile && !QFileInfo::exists(ctx.dataFolder)) {
        const QString error = provision(ctx.dataFolder);
        if (!error.isEmpty())
            platform().showError(error);
    }

    // 5. Restore mode: nothing is read or opened.
    if (!args.isEmpty() && args.first().compare(QLatin1String("/DBRESTORE"), Qt::CaseInsensitive) == 0) {
        ctx.restore = true;
        return;
    }

    // 6. Database location.
    const SettingsFile ini(ctx.settingsPath());
    ctx.server = ini.text(settings::kProgramm, QStringLiteral("server"));
    // "localhost" is treated the same as no server, which means a local open.
    if (ctx.server == QLatin1String("localhost"))
        ctx.server.clear();
    ctx.dbPath = ini.text(settings::kProgramm, QStringLiteral("DBPfad"));

    // 7./8. The file must be there, also when a server opens it.
    const QString file = ctx.databaseFile();
    if (!QFileInfo(file).isFile()) {
        ctx.dbError = true;
        platform().showError(kConnectionError);
        return;
    }

    // 9. Connect.
    try {
        store.db.open(ctx.server, file);
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
    // Checked after the catch as well, since open can fail by throwing or by leaving the
    // connection closed; after a throw both messages appear.
    if (!store.db.isOpen()) {
        platform().showError(kConnectionError);
        ctx.dbError = true;
        ctx.mustQuit = true;
        return;
    }

    try {
        // 10. The main window's query objects; opening the vehicles runs the vehicle-change handling.
        for (DataSet *q : {&store.qryStamm, &store.qryData, &store.qryTerm, &store.qryFiles,
                           &store.qryVertr, &store.qryPers})
            q->open();
    } catch (const DbError &e) {
        platform().showError(e.text());
        return;
    }

    // 11. Tyre table.
    try {
        ensureTyreTable(store.db);
        store.qryReifen.setSql(schema::tyreBaseSelect());
        // Set before opening, because once ensureTyreTable returns the table exists even if the
        // open below throws.
        ctx.tyreTable = true;
        store.qryReifen.open();
    } catch (const DbError &e) {
        platform().showError(e.text());
        return;
    }

    // 12. Start-up settings.
    readStartupSettings(ctx);
    // Reached only when every earlier step succeeded.
    ctx.preparedFully = true;
}

} // namespace startup
