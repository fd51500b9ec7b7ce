// rovanta-bench: times the user actions that touch much data on a database made by
// rovanta-benchgen, and beside each the floor: what the embedded engine alone needs to fetch the
// same rows.
//
//   rovanta-bench --db FILE [--runs 9] [--filter TEXT]
//
// Each measurement runs once to warm the caches and then --runs times; the median is reported
// with the fastest and slowest run and the number of rows the action handles.
// A new measurement is one more entry in measurements() below.

#include "benchsupport.h"
#include "app/appcontext.h"
#include "app/settings.h"
#include "costs/consumption.h"
#include "costs/coststore.h"
#include "costs/summary.h"
#include "data/datastore.h"
#include "data/schema.h"
#include "data/startup.h"
#include "platform/scriptedplatform.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// What every measurement may use: the database file, a data folder whose settings point at it,
// and one open store (the program's connection and query objects) for the actions that need an
// opened program.
struct Fixture {
    QString databaseFile;
    QString dataFolder;
    QString programFolder;
    ScriptedPlatform platform;
    DataStore store;
    AppContext ctx;
    QVector<int> vehicleIds; // in the vehicle list's order
    QHash<int, qint64> entryCount; // cost entries per vehicle
    int runIndex = 0; // counts the runs, warm-up included

    // The vehicle a run works on: each run takes the next one, as a user walking the list.
    int vehicleForRun() const { return vehicleIds.at(runIndex % vehicleIds.size()); }
};

// One timed run: how many rows it handled (for the report).
using Run = std::function<qint64(Fixture &)>;

struct Measurement {
    QString name;
    Run action;
    Run floor; // the same rows fetched by a plain query; may be empty
};

// The per-vehicle selects the vehicle-change handling re-opens, in its order.
struct PerVehicleQuery {
    DataSet DataStore::*query;
    QString (*select)(int);
};

QString allCosts(int id) { return schema::costSelect(schema::CostPage::All, id); }
QString allPersons(int) { return schema::persSelect(); }

const PerVehicleQuery kVehicleChange[] = {
    {&DataStore::qryReifen, schema::reifenSelect}, {&DataStore::qryData, allCosts},
    {&DataStore::qryPers, allPersons},             {&DataStore::qryTerm, schema::termSelect},
    {&DataStore::qryVertr, schema::vertrSelect},   {&DataStore::qryFiles, schema::filesSelect},
    {&DataStore::qryFB, schema::fbSelect},         {&DataStore::qryFBE, schema::fbeSelect},
};


QVector<Measurement> measurements()
{
    QVector<Measurement> list;

    list.append({QStringLiteral("Start: verbinden und Startvorbereitung"),
                 [](Fixture &f) -> qint64 {
                     DataStore store;
                     AppContext ctx;
                     ctx.programFolder = f.programFolder;
                     ctx.dataFolder = f.dataFolder;
                     startup::prepare({}, store, ctx);
                     if (!ctx.preparedFully)
                         throw DbError(QStringLiteral("Startvorbereitung unvollständig: ")
                                       + f.platform.allTexts().join(QLatin1String(" / ")));
                     qint64 rows = 0;
                     for (int i = 0; i < schema::TableCount; ++i)
                         rows += store.query(schema::TableId(i)).rowCount();
                     return rows;
                 },
                 [](Fixture &f) -> qint64 {
                     Database db;
                     db.open(QString(), f.databaseFile);
                     qint64 rows = 0;
                     for (int i = 0; i < schema::TableCount; ++i)
                         if (i != schema::WV && i != schema::FB && i != schema::FBE)
                             rows += fetchAll(db, schema::table(schema::TableId(i)).baseSelect);
                     return rows;
                 }});

    // The start opens the cost list with its base select, which reads every vehicle's entries
    // before the first vehicle change narrows it down: this is that part alone.
    list.append({QStringLiteral("Start: davon Kostenliste mit Grundabfrage (alle Einträge)"),
                 [](Fixture &f) -> qint64 {
                     DataSet &q = f.store.qryData;
                     q.setSql(schema::table(schema::Data).baseSelect);
                     q.reopen();
                     return q.rowCount();
                 },
                 [](Fixture &f) -> qint64 { return fetchAll(f.store.db, schema::table(schema::Data).baseSelect); }});

    list.append({QStringLiteral("Fahrzeugwechsel: Abfragen des Fahrzeugs neu öffnen"),
                 [](Fixture &f) -> qint64 {
                     const int id = f.vehicleForRun();
                     qint64 rows = 0;
                     for (const PerVehicleQuery &p : kVehicleChange) {
                         DataSet &q = f.store.*(p.query);
                         q.setSql(p.select(id));
                         q.reopen();
                         q.last();
                         rows += q.rowCount();
                     }
                     return rows;
                 },
                 [](Fixture &f) -> qint64 {
                     const int id = f.vehicleForRun();
                     qint64 rows = 0;
                     for (const PerVehicleQuery &p : kVehicleChange)
                         rows += fetchAll(f.store.db, p.select(id));
                     return rows;
                 }});

    list.append({QStringLiteral("Fahrzeugwechsel: Kostenliste allein (qryData)"),
                 [](Fixture &f) -> qint64 {
                     DataSet &q = f.store.qryData;
                     q.setSql(allCosts(f.vehicleForRun()));
                     q.reopen();
                     q.last();
                     return q.rowCount();
                 },
                 [](Fixture &f) -> qint64 { return fetchAll(f.store.db, allCosts(f.vehicleForRun())); }});

    list.append({QStringLiteral("Übersicht: Einträge laden und neun Kennzahlen rechnen"),
                 [](Fixture &f) -> qint64 {
                     const int id = f.vehicleForRun();
                     const QVector<costs::CostEntry> entries = costs::loadCostEntries(f.store.db, id);
                     const costs::VehicleFigures figures = costs::loadVehicleFigures(f.store.db, id);
                     const costs::VehicleSummary summary = costs::computeSummary(entries, figures.tankCapacity);
                     if (summary.text(costs::SummaryItem::Total).isEmpty())
                         throw DbError(QStringLiteral("Übersicht ohne Gesamtkosten"));
                     return entries.size();
                 },
                 [](Fixture &f) -> qint64 { return fetchAll(f.store.db, allCosts(f.vehicleForRun())); }});

    list.append({QStringLiteral("Verbrauch neu berechnen (ein Fahrzeug, nichts geändert)"),
                 [](Fixture &f) -> qint64 {
                     const int id = f.vehicleForRun();
                     costs::storeConsumption(f.store.db, id);
                     return f.entryCount.value(id);
                 },
                 [](Fixture &f) -> qint64 { return fetchAll(f.store.db, allCosts(f.vehicleForRun())); }});

    return list;
}

struct Stats {
    double median = 0, min = 0, max = 0;
    qint64 rows = 0; // the mean over the runs: runs take different vehicles
};

Stats statsOf(QVector<double> ms, qint64 rowSum)
{
    Stats s;
    if (ms.isEmpty())
        return s;
    std::sort(ms.begin(), ms.end());
    const qsizetype n = ms.size();
    s.median = n % 2 ? ms.at(n / 2) : (ms.at(n / 2 - 1) + ms.at(n / 2)) / 2;
    s.min = ms.first();
    s.max = ms.last();
    s.rows = rowSum / n;
    return s;
}

// Runs the action and its floor alternately on the same vehicle, so that a change in the
// machine's load hits both alike. Run 0 only warms the caches.
QPair<Stats, Stats> measure(Fixture &f, const Measurement &m, int runs)
{
    QVector<double> actionMs, floorMs;
    qint64 actionRows = 0, floorRows = 0;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        const qint64 rows = m.action(f);
        const double elapsed = t.nsecsElapsed() / 1e6;
        if (i > 0) {
            actionMs.append(elapsed);
            actionRows += rows;
        }
        if (m.floor) {
            t.restart();
            const qint64 plainRows = m.floor(f);
            const double plainElapsed = t.nsecsElapsed() / 1e6;
            if (i > 0) {
                floorMs.append(plainElapsed);
                floorRows += plainRows;
            }
        }
        ++f.runIndex;
    }
    return {statsOf(actionMs, actionRows), statsOf(floorMs, floorRows)};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rovanta-bench"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Misst die Aktionen, die viele Daten berühren."));
    parser.addHelpOption();
    const QCommandLineOption dbOption("db", "Datenbank von rovanta-benchgen.", "DATEI");
    const QCommandLineOption runsOption("runs", "Gemessene Durchläufe je Messung (Standard 9).", "N", "9");
    const QCommandLineOption filterOption("filter", "Nur Messungen, deren Name den Text enthält.", "TEXT");
    parser.addOptions({dbOption, runsOption, filterOption});
    parser.process(app);

    bool okRuns = false;
    const int runs = parser.value(runsOption).toInt(&okRuns);
    if (!parser.isSet(dbOption) || !okRuns || runs < 1) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }

    Fixture f;
    f.databaseFile = QFileInfo(parser.value(dbOption)).absoluteFilePath();
    if (!QFileInfo(f.databaseFile).isFile()) {
        std::fprintf(stderr, "%s gibt es nicht (erst rovanta-benchgen laufen lassen).\n", qPrintable(f.databaseFile));
        return 1;
    }
    const BenchDataFolder folder(f.databaseFile);
    f.dataFolder = folder.dataFolder();
    f.programFolder = folder.programFolder();
    Platform::install(&f.platform);

    try {
        f.ctx.programFolder = f.programFolder;
        f.ctx.dataFolder = f.dataFolder;
        startup::prepare({}, f.store, f.ctx);
        if (!f.ctx.preparedFully) {
            std::fprintf(stderr, "Die Datenbank lässt sich nicht öffnen: %s\n",
                         qPrintable(f.platform.allTexts().join(QLatin1String(" / "))));
            return 1;
        }
        for (int row = 0; row < f.store.qryStamm.rowCount(); ++row)
            f.vehicleIds.append(f.store.qryStamm.value(row, QStringLiteral("ID")).toInt());
        if (f.vehicleIds.isEmpty()) {
            std::fprintf(stderr, "Die Datenbank hat keine Fahrzeuge.\n");
            return 1;
        }

        Database &db = f.store.db;
        QSqlQuery counts = db.exec(QStringLiteral("SELECT ZID, COUNT(*) FROM KFZDATA GROUP BY ZID"));
        while (counts.next())
            f.entryCount.insert(counts.value(0).toInt(), counts.value(1).toLongLong());
        const qint64 entries = db.scalar(QStringLiteral("SELECT COUNT(*) FROM KFZDATA")).toLongLong();
        std::printf("Datenbank: %s (%.1f MB)\n", qPrintable(f.databaseFile), QFileInfo(f.databaseFile).size() / 1048576.0);
        std::printf("Daten: %lld Fahrzeuge, %lld Kosteneinträge, %lld Termine, %lld Fahrten, %lld Reifen\n",
                    qint64(f.vehicleIds.size()), entries,
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM KFZTERM")).toLongLong(),
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM KFZFB")).toLongLong(),
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM KFZREIFEN")).toLongLong());
        std::printf("Median von %d Läufen (nach einem Aufwärmlauf), in ms; Zeilen = verarbeitete Zeilen je Lauf\n\n", runs);
        std::printf("%-58s %9s %9s %9s %8s | %9s %8s\n", "Messung", "Median", "min", "max", "Zeilen", "Boden", "Zeilen");

        const QString filter = parser.value(filterOption);
        for (const Measurement &m : measurements()) {
            if (!filter.isEmpty() && !m.name.contains(filter, Qt::CaseInsensitive))
                continue;
            const auto [action, floor] = measure(f, m, runs);
            const QString floorText = m.floor ? QStringLiteral("%1 %2").arg(floor.median, 9, 'f', 2).arg(floor.rows, 8)
                                              : QString();
            std::printf("%s %9.2f %9.2f %9.2f %8lld | %s\n", qPrintable(m.name.leftJustified(58)), action.median,
                        action.min, action.max, action.rows, qPrintable(floorText));
            std::fflush(stdout);
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "Datenbankfehler: %s\n", qPrintable(e.text()));
        return 1;
    }
    f.store.closeAll();
    Platform::install(nullptr);
    return 0;
}
