#pragma once
// What the benchmark programs share: a data folder of their own whose settings name the
// database under test (so the start-up preparation runs as in the program and the user's own
// settings stay untouched), and the engine's floor of fetching the same rows.

#include "app/appcontext.h"

#include <QString>
#include <QTemporaryDir>

class Database;

class BenchDataFolder
{
public:
    // Without `keepWindowPlacement` the main window neither restores nor saves its placement.
    explicit BenchDataFolder(const QString &databaseFile, bool keepWindowPlacement = true);
    QString dataFolder() const { return m_temp.path() + QStringLiteral("/daten/"); }
    QString programFolder() const { return m_temp.path() + QStringLiteral("/programm/"); }
    // A context whose start-up preparation opens the database under test.
    AppContext context() const;

private:
    QTemporaryDir m_temp;
};

// Fetches every row and every value of a select, as plainly as the engine allows; the rows.
qint64 fetchAll(Database &db, const QString &sql);
