// Times what a user waits for in the main window: the start up to a usable window, and
// selecting another vehicle. Runs on the offscreen platform, on a database made by
// rovanta-benchgen:
//
//     build/bench/rovanta-bench-ui --db /tmp/rovanta-bench.fdb [--runs 9]

#include "benchsupport.h"

#include "app/appcontext.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "costs/reportpage.h"
#include "platform/scriptedplatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v.at(v.size() / 2);
}

void print(const QString &what, const QList<double> &runs, const QString &size)
{
    QTextStream out(stdout);
    QList<double> sorted = runs;
    std::sort(sorted.begin(), sorted.end());
    out << qSetFieldWidth(46) << Qt::left << what << qSetFieldWidth(0) << QStringLiteral("  Median %1 ms  (min %2, max %3)  %4\n")
               .arg(median(runs), 0, 'f', 1)
               .arg(sorted.first(), 0, 'f', 1)
               .arg(sorted.last(), 0, 'f', 1)
               .arg(size);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    QString db;
    int runs = 9;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--db"))
            db = QFileInfo(args.at(++i)).absoluteFilePath();
        else if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(1, args.at(++i).toInt());
    }
    if (db.isEmpty() || !QFileInfo(db).isFile()) {
        QTextStream(stderr) << "Aufruf: rovanta-bench-ui --db DATEI [--runs N]\n";
        return 2;
    }

    const BenchDataFolder folder(db, false);

    ScriptedPlatform platform;
    Platform::install(&platform);


    // Start: creating the main window runs the whole start-up preparation; then it is shown.
    QList<double> start;
    int vehicles = 0, entries = 0;
    for (int i = 0; i <= runs; ++i) {
        AppContext ctx = folder.context();
        DataStore store;
        QElapsedTimer t;
        t.start();
        auto *w = new MainWindow(ctx, store, {});
        w->show();
        QApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (i > 0) // the first run warms the caches
            start << ms;
        vehicles = store.qryStamm.rowCount();
        entries = store.db.scalar(QStringLiteral("select count(*) from kfzdata")).toInt();
        delete w;
    }
    const QString size = QStringLiteral("%1 Fahrzeuge, %2 Kosteneinträge").arg(vehicles).arg(entries);
    print(QStringLiteral("Start bis zum bedienbaren Hauptfenster"), start, size);

    // Vehicle change: walk through the list as a user does.
    AppContext ctx = folder.context();
    DataStore store;
    MainWindow w(ctx, store, {});
    w.show();
    QApplication::processEvents();
    QList<double> change;
    int rows = 0;
    for (int i = 0; i <= runs * 3; ++i) {
        QElapsedTimer t;
        t.start();
        w.selectVehicleRow((i + 1) % qMax(1, vehicles));
        QApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (i > 0)
            change << ms;
        rows = store.qryData.rowCount();
    }
    print(QStringLiteral("Fahrzeugwechsel im Hauptfenster"), change,
           QStringLiteral("%1 Kosteneinträge des Fahrzeugs").arg(rows));

    // The cost report of the vehicle shown, built again as the slider's release does.
    w.pages()->setCurrentWidget(w.reportPage());
    QApplication::processEvents();
    QList<double> report;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer t;
        t.start();
        w.reportPage()->buildReport();
        const double ms = t.nsecsElapsed() / 1e6;
        if (i > 0)
            report << ms;
    }
    print(QStringLiteral("Kostenreport erstellen und anzeigen"), report,
           QStringLiteral("%1 Kosteneinträge des Fahrzeugs").arg(store.qryData.rowCount()));
    Platform::install(nullptr);
    return 0;
}
