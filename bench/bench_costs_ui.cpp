// Times the cost actions a user waits for in the main window: saving a fill-up in the fuel
// dialog (with the consumption recomputation, the list reloaded and the summary refreshed),
// deleting an entry from the cost list, and refreshing the summary; beside each the floor, the
// time the embedded engine alone needs to fetch the vehicle's entries. Runs on the offscreen
// platform on a database made by rovanta-benchgen. The database is changed: use a copy.
//
//     build/bench/rovanta-bench-costs --db /tmp/kopie.fdb [--runs 15]

#include "benchsupport.h"
#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "costs/costspage.h"
#include "costs/fueldialog.h"
#include "costs/summarypanel.h"
#include "data/schema.h"
#include "platform/scriptedplatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

struct Series {
    QList<double> ms;
    qint64 rows = 0;
    void add(double v, qint64 r)
    {
        ms << v;
        rows += r;
    }
    double median() const
    {
        QList<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.isEmpty() ? 0 : (s.size() % 2 ? s.at(s.size() / 2) : (s.at(s.size() / 2 - 1) + s.at(s.size() / 2)) / 2);
    }
    double min() const { return ms.isEmpty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double max() const { return ms.isEmpty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

double timed(const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    action();
    return t.nsecsElapsed() / 1e6;
}


void print(const QString &what, const Series &action, const Series &floor)
{
    const qsizetype n = qMax<qsizetype>(1, action.ms.size());
    QTextStream(stdout) << what.leftJustified(52)
                        << QStringLiteral("%1 %2 %3 %4 | %5\n")
                               .arg(action.median(), 8, 'f', 2)
                               .arg(action.min(), 8, 'f', 2)
                               .arg(action.max(), 8, 'f', 2)
                               .arg(action.rows / n, 7)
                               .arg(floor.median(), 8, 'f', 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QString dbFile;
    int runs = 15;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--db"))
            dbFile = QFileInfo(args.at(++i)).absoluteFilePath();
        else if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(1, args.at(++i).toInt());
    }
    if (dbFile.isEmpty() || !QFileInfo(dbFile).isFile()) {
        QTextStream(stderr) << "Aufruf: rovanta-bench-costs --db DATEI [--runs N]   (die Datenbank wird verändert)\n";
        return 2;
    }

    const BenchDataFolder folder(dbFile, false);
    ScriptedPlatform platform;
    platform.setToday(QDate(2026, 6, 1)); // after the generated data
    Platform::install(&platform);

    AppContext ctx = folder.context();
    DataStore store;
    MainWindow w(ctx, store, {});
    w.show();
    QApplication::processEvents();
    CostsPage &page = *w.costsPage();
    FuelDialog &dialog = *page.fuelDialog();
    Database &db = store.db;
    const int vehicles = store.qryStamm.rowCount();
    if (vehicles == 0) {
        QTextStream(stderr) << "Die Datenbank hat keine Fahrzeuge.\n";
        return 1;
    }
    const qint64 entries = db.scalar(QStringLiteral("select count(*) from kfzdata")).toLongLong();

    Series save, remove, summaryAll, summaryFuel, floor;
    qint64 perVehicle = 0;
    for (int i = 0; i <= runs; ++i) {
        // Each run takes the next vehicle, as a user walking the list.
        page.showPage(schema::CostPage::All);
        w.selectVehicleRow(i % vehicles);
        QApplication::processEvents();
        const int id = w.currentVehicleId();
        const QString allSelect = schema::costSelect(schema::CostPage::All, id);
        perVehicle = store.qryData.rowCount();

        // Saving a new full fill-up: the OK of the fuel dialog until it has closed.
        dialog.begin(QStringLiteral("neu"));
        dialog.kmField()->setText(QString::number(page.summaryText(SummaryPanel::Odometer).toInt() + 640));
        dialog.priceField()->setText(QStringLiteral("71,35"));
        dialog.litersField()->setText(QStringLiteral("42,5"));
        dialog.fullBox()->setChecked(true);
        const double saveMs = timed([&] { dialog.okButton()->click(); });
        if (dialog.isVisible() || !platform.texts(QStringLiteral("error")).isEmpty()) {
            QTextStream(stderr) << "Speichern fehlgeschlagen: " << platform.allTexts().join(QLatin1String(" / ")) << '\n';
            return 1;
        }

        // Refreshing the summary, from the list's rows ("Alle Kosten") and from the database
        // (another page shown).
        const double allMs = timed([&] { page.refreshSummary(); });
        page.showPage(schema::CostPage::Fuel);
        const double fuelMs = timed([&] { page.refreshSummary(); });
        page.showPage(schema::CostPage::All);

        // Deleting a full fill-up in the middle of the history from the list: the question
        // answered Yes, the consumption recomputed, the list and the summary refreshed.
        store.qryData.setCurrentRow(store.qryData.rowCount() / 2);
        while (store.qryData.currentRow() > 0
               && (store.qryData.value(QStringLiteral("ART")).toString() != QLatin1String("t")
                   || store.qryData.value(QStringLiteral("VOLL")).toString() != QLatin1String("ja")))
            store.qryData.setCurrentRow(store.qryData.currentRow() - 1);
        platform.queueYes();
        const double removeMs = timed([&] { page.deleteEntry(false); });

        qint64 fetched = 0;
        const double floorMs = timed([&] { fetched = fetchAll(db, allSelect); });
        if (i == 0)
            continue; // warms the caches
        save.add(saveMs, perVehicle);
        summaryAll.add(allMs, perVehicle);
        summaryFuel.add(fuelMs, perVehicle);
        remove.add(removeMs, perVehicle);
        floor.add(floorMs, fetched);
    }

    QTextStream(stdout) << QStringLiteral("Datenbank: %1 (%2 MB), %3 Fahrzeuge, %4 Kosteneinträge\n")
                               .arg(dbFile)
                               .arg(QFileInfo(dbFile).size() / 1048576.0, 0, 'f', 1)
                               .arg(vehicles)
                               .arg(entries)
                    << QStringLiteral("Median von %1 Läufen nach einem Aufwärmlauf, in ms; Zeilen = Einträge des "
                                      "Fahrzeugs; Boden = alle Einträge des Fahrzeugs holen\n\n")
                           .arg(runs)
                    << QStringLiteral("%1%2 %3 %4 %5 | %6\n")
                           .arg(QStringLiteral("Messung").leftJustified(52))
                           .arg(QStringLiteral("Median"), 8)
                           .arg(QStringLiteral("min"), 8)
                           .arg(QStringLiteral("max"), 8)
                           .arg(QStringLiteral("Zeilen"), 7)
                           .arg(QStringLiteral("Boden"), 8);
    print(QStringLiteral("Tankung speichern (OK bis Dialog zu)"), save, floor);
    print(QStringLiteral("Eintrag löschen (Kostenliste, Volltankung)"), remove, floor);
    print(QStringLiteral("Übersicht aktualisieren (Seite Alle Kosten)"), summaryAll, floor);
    print(QStringLiteral("Übersicht aktualisieren (andere Seite)"), summaryFuel, floor);
    Platform::install(nullptr);
    return 0;
}
