/*
 * Sets up a temporary data and program folder whose settings file names the database under test,
 * and counts a select's rows while reading every value.
 */
#include "benchsupport.h"

#include "app/settings.h"
#include "data/database.h"

#include <QDir>
#include <QSqlRecord>

BenchDataFolder::BenchDataFolder(const QString &databaseFile, bool keepWindowPlacement)
{
    QDir().mkpath(dataFolder());
    QDir().mkpath(programFolder());
    const SettingsFile ini(dataFolder() + settings::kFileName);
    SettingsFile::writeSupplied(ini.path());
    ini.write(settings::kProgramm, QStringLiteral("DBPfad"), databaseFile);
    if (!keepWindowPlacement)
        ini.write(settings::kFenster, QStringLiteral("speichern"), QStringLiteral("nein"));
}

AppContext BenchDataFolder::context() const
{
    AppContext ctx;
    ctx.dataFolder = dataFolder();
    ctx.programFolder = programFolder();
    return ctx;
}

qint64 fetchAll(Database &db, const QString &sql)
{
    QSqlQuery q = db.exec(sql);
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        // Reading every column makes the engine deliver each value rather than only step the
        // cursor.
        for (int i = 0; i < columns; ++i)
            (void)q.value(i);
        ++rows;
    }
    return rows;
}
