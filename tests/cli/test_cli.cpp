// rovanta-cli as a user runs it: the real executable on a real database, checked by its output
// and exit status.

#include "costs/costentrystore.h"
#include "data/database.h"
#include "data/datastore.h"
#include "data/schema.h"
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <unistd.h>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <memory>

namespace {

// Outcome of one run of the tool. status stays -1 when the process timed out or crashed, so any
// comparison with an exit code fails.
struct Result {
    int status = -1;
    // Lines of standard output without the final newline. It is empty when nothing was printed.
    QStringList out; // stdout lines
    QString err;
};

QString cliPath()
{
    // The executable is taken from the build directory named by ROVANTA_BUILD_DIR. initTestCase
    // stops the whole class if it is not there.
    return qEnvironmentVariable("ROVANTA_BUILD_DIR") + QStringLiteral("/rovanta-cli");
}

// Runs the tool with the data folder of `env` (unless --db names another file).
Result cli(const TestEnv &env, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Points the tool's data location into the test environment, so runs never touch the real
    // user's data folder.
    e.insert(QStringLiteral("XDG_DATA_HOME"), env.root() + QStringLiteral("xdg"));
    p.setProcessEnvironment(e);
    p.start(cliPath(), args);
    Result r;
    // Waits at most 60 seconds. A hanging or crashed process is killed and reported through err,
    // with status left at -1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        r.err = QStringLiteral("did not finish normally");
        return r;
    }
    r.status = p.exitCode();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Drops the final newline so that splitting does not yield a trailing empty line. For example,
    // "1\n" gives {"1"} and no output gives an empty list.
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    r.out = out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString describe(const QStringList &args, const Result &r)
{
    // Builds the failure text: the command line, the exit status and both output streams.
    return QStringLiteral("rovanta-cli %1 -> %2\nstdout:\n%3\nstderr:\n%4")
        .arg(args.join(QLatin1Char(' ')))
        .arg(r.status)
        .arg(r.out.join(QLatin1Char('\n')), r.err);
}

// Runs and requires exit status 0.
QStringList ok(const TestEnv &env, const QStringList &args)
{
    const Result r = cli(env, args);
    // Prints the full output before comparing, so a failing command shows its stderr in the test
    // log.
    if (r.status != 0)
        qWarning("%s", qPrintable(describe(args, r)));
    // QCOMPARE returns from its function on failure, which only works in a void function. The
    // lambda records the failure while ok itself still returns the output.
    [&] { QCOMPARE(r.status, 0); }();
    return r.out;
}

QString row(const QStringList &cells)
{
    // The tool separates columns by tabs, so expected rows are written as cell lists joined the
    // same way.
    return cells.join(QLatin1Char('\t'));
}

// Header line that the entries command prints first, also for a vehicle without entries.
const QString kTitle = QStringLiteral("Datum\tTachostand\tPreis\tMenge\tvoll\tgefahren\tVerbrauch\tText");

} // namespace

// Runs the real command-line tool and checks its output and exit status. m_fleet is built once in
// initTestCase and shared by the slots that only read it, or that must leave it unchanged. Slots
// that write create their own TestEnv.
class TestCli : public QObject
{
    Q_OBJECT

    // A data folder with two vehicles; "B-XY 12" holds the fill-ups of the consumption example,
    // "K-AB 1" nothing, and the plate "DUP" belongs to two vehicles.
    std::unique_ptr<TestEnv> m_fleet;

    // Adds one fill-up through the tool and requires exit status 0. full chooses between --full
    // and --partial, because one of the two must be given.
    static void addFuel(const TestEnv &env, const QString &plate, const QString &date, const QString &km,
                        const QString &price, const QString &qty, bool full)
    {
        ok(env, {"add-fuel", plate, "--date", date, "--km", km, "--price", price, "--qty", qty,
                 full ? "--full" : "--partial"});
    }

private slots:
    void initTestCase()
    {
        // Fails at once and names the path when the executable has not been built.
        QVERIFY2(QFile::exists(cliPath()), qPrintable(cliPath()));
        m_fleet = std::make_unique<TestEnv>();
        // provision prepares the data folder that the tool then uses through XDG_DATA_HOME.
        m_fleet->provision();
        const TestEnv &env = *m_fleet;
        // add-vehicle prints the new vehicle's id as its only line, so ids count up from 1 in the
        // order of creation.
        QCOMPARE(ok(env, {"add-vehicle", "B-XY 12", "Golf"}), QStringList{"1"});
        QCOMPARE(ok(env, {"add-vehicle", "K-AB 1", "Polo"}), QStringList{"2"});
        ok(env, {"add-vehicle", "DUP", "eins"});
        // The second "DUP" becomes id 4. It is accepted with status 0 but warns on stderr, naming
        // the plate.
        const Result second = cli(env, {"add-vehicle", "DUP", "zwei"});
        QCOMPARE(second.status, 0); // as in the window: a plate may be given twice
        QVERIFY(second.err.contains("DUP"));
        // Numbers with decimal comma and decimal point.
        addFuel(env, "B-XY 12", "01.02.2020", "10000", "60", "45", true);
        // A partial fill-up between two full ones. Its 20 l count towards the next full fill-up's
        // consumption.
        addFuel(env, "B-XY 12", "01.03.2020", "10300", "30,00", "20", false);
        addFuel(env, "B-XY 12", "01.04.2020", "10600", "40.5", "25,0", true);
        // Three full fill-ups and one partial give the distances and consumptions checked in
        // fillUpsStoreDistanceAndConsumption.
        addFuel(env, "B-XY 12", "01.05.2020", "11200", "55,5", "40", true);
    }
    // Deletes the shared environment after the last slot has run.
    void cleanupTestCase() { m_fleet.reset(); }

    void listsVehiclesInPlateOrder()
    {
        // Sorted by plate, not by id: the two "DUP" vehicles (3 and 4) come between id 1 and id 2.
        QCOMPARE(ok(*m_fleet, {"vehicles"}),
                 (QStringList{row({"1", "B-XY 12", "Golf"}), row({"3", "DUP", "eins"}), row({"4", "DUP", "zwei"}),
                              row({"2", "K-AB 1", "Polo"})}));
    }

    // Full 10000/45, partial 10300/20, full 10600/25, full 11200/40: 0; nothing; 600 and 7,5; 600
    // and 6,67 — in the cost list's columns and formats.
    void fillUpsStoreDistanceAndConsumption()
    {
        // At 10600, 600 km after the full 10000, the 20 l partial plus 25 l give 45 l, and 45 /
        // 600 × 100 = 7,50. At 11200, 40 / 600 × 100 = 6,67. Price, quantity and consumption are
        // padded with leading blanks to six characters.
        QCOMPARE(ok(*m_fleet, {"entries", "B-XY 12"}),
                 (QStringList{kTitle,
                              row({"01.02.2020", "10000", " 60,00", " 45,00", "ja", "", "  0,00", ""}),
                              row({"01.03.2020", "10300", " 30,00", " 20,00", "nein", "", "", ""}),
                              row({"01.04.2020", "10600", " 40,50", " 25,00", "ja", "600", "  7,50", ""}),
                              row({"01.05.2020", "11200", " 55,50", " 40,00", "ja", "600", "  6,67", ""})}));
        // A vehicle without entries prints only the header line.
        QCOMPARE(ok(*m_fleet, {"entries", "K-AB 1"}), QStringList{kTitle});
    }

    // Two full fill-ups of 10000 and 10600 km, the second with 45 l, tank 50: 7,50 and 667, each
    // with the blank the panel shows; and a vehicle without entries.
    void summaryShowsThePanelsFigures()
    {
        // A separate environment, so these vehicles do not change the shared fleet that other
        // slots compare against.
        TestEnv env;
        env.provision();
        ok(env, {"add-vehicle", "S-UM 1", "Summe"});
        ok(env, {"add-vehicle", "LEER", "ohne Daten"});
        addFuel(env, "S-UM 1", "01.02.2020", "10000", "60", "40", true);
        addFuel(env, "S-UM 1", "01.04.2020", "10600", "70", "45", true);
        // 45 / 600 × 100 = 7,50. A tank of 50 l / 7,50 × 100 gives 666,7, shown as 667. Costs are
        // 60 + 70 = 130, and 130 / 600 = 0,2167, shown as 0,217. 01.02. to 01.04.2020 spans 60
        // days, and 130 / 60 × 365 / 12 comes to 65,90.
        QCOMPARE(ok(env, {"summary", "S-UM 1"}),
                 (QStringList{row({"Tachostand (KM)", "10600", ""}),
                              row({"Durchschn. Verbrauch", "7,50 ", ""}),
                              row({"Reichweite (KM)", "667 ", ""}),
                              row({"Gesamtkosten", "130,00", ""}),
                              row({"Kraftstoffkosten", "130,00", "Anzahl der Tankeingaben : 2"}),
                              row({"Sonstige Kosten", "0,00", "Anzahl der Sonstigen-Eingaben : 0"}),
                              row({"Kosten / KM", "0,217", "Gefahrene Kilometer : 600"}),
                              row({"Kraftstoffkosten / KM", "0,217", "Gefahrene Kilometer : 600"}),
                              row({"Kosten / Monat", "65,90", "Erfasste Tage : 60"})}));
        // Figures that would divide by zero distance or zero consumption show "-". Sums and day
        // counts show zero.
        QCOMPARE(ok(env, {"summary", "LEER"}),
                 (QStringList{row({"Tachostand (KM)", "0", ""}), row({"Durchschn. Verbrauch", "-", ""}),
                              row({"Reichweite (KM)", "-", ""}), row({"Gesamtkosten", "0,00", ""}),
                              row({"Kraftstoffkosten", "0,00", "Anzahl der Tankeingaben : 0"}),
                              row({"Sonstige Kosten", "0,00", "Anzahl der Sonstigen-Eingaben : 0"}),
                              row({"Kosten / KM", "-", ""}), row({"Kraftstoffkosten / KM", "-", ""}),
                              row({"Kosten / Monat", "0,00", "Erfasste Tage : 0"})}));
    }

    // A lower reading with a later date than the highest one asks; without --yes the command ends
    // with 3, the question on stderr and nothing written; with --yes it saves and recomputes.
    void odometerQuestion()
    {
        // A separate environment, because this slot writes entries after the highest reading.
        TestEnv env;
        env.provision();
        ok(env, {"add-vehicle", "B-XY 12", "Golf"});
        addFuel(env, "B-XY 12", "01.02.2020", "10000", "60", "45", true);
        addFuel(env, "B-XY 12", "01.05.2020", "11200", "55", "40", true);
        const QStringList before = ok(env, {"entries", "B-XY 12"});

        const QStringList lower = {"add-fuel", "B-XY 12", "--date", "01.06.2020", "--km", "10600",
                                   "--price", "40", "--qty", "25", "--full"};
        const Result refused = cli(env, lower);
        // Status 3 means the question was not answered. Stdout stays empty, and the question goes
        // to stderr with the conflicting entry's date and reading.
        QCOMPARE(refused.status, 3);
        QVERIFY(refused.out.isEmpty());
        QCOMPARE(refused.err,
                 QString("Es gibt in der Datenbank bereits einen Eintrag mit einem höheren Kilometerstand und "
                         "einem niedrigerem Datum:  \n01.05.2020  -  11200\n\nFalls Sie fortfahren kann kann dies "
                         "zu Datenbank-Inkonsistenzen führen!\nMöchten Sie trotzdem fortfahren?\n"));
        // The refused command wrote nothing.
        QCOMPARE(ok(env, {"entries", "B-XY 12"}), before);

        // The same lower reading dated before the highest one is no question.
        ok(env, {"add-fuel", "B-XY 12", "--date", "01.04.2020", "--km", "10600", "--price", "40", "--qty", "25",
                 "--full"});
        // Said yes to: saved, and the whole vehicle recomputed around it.
        QCOMPARE(ok(env, lower + QStringList{"--yes"}), QStringList{"4"});
        // After the insert of 01.04 at 10600, that entry covers 600 km with 25 l, giving 4,17, and
        // 11200 now counts 600 km from it, giving 6,67. The confirmed 01.06 entry lies 600 km
        // below its predecessor, so it shows -600 and no consumption.
        QCOMPARE(ok(env, {"entries", "B-XY 12"}),
                 (QStringList{kTitle,
                              row({"01.02.2020", "10000", " 60,00", " 45,00", "ja", "", "  0,00", ""}),
                              row({"01.04.2020", "10600", " 40,00", " 25,00", "ja", "600", "  4,17", ""}),
                              row({"01.05.2020", "11200", " 55,00", " 40,00", "ja", "600", "  6,67", ""}),
                              row({"01.06.2020", "10600", " 40,00", " 25,00", "ja", "-600", "", ""})}));
    }

    // Each row gives a command line and a text that stderr must contain, usually the offending
    // argument or the placeholder name from the usage text. Rows use the shared fleet, where "B-XY
    // 12" ends at 11200 km, "K-AB 1" has no entries and "DUP" is ambiguous.
    void badInputIsRefusedAndNamesTheArgument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // A fill-up command still lacking --qty and full/partial. Rows append the parts they test.
        const QStringList fuel = {"add-fuel", "B-XY 12", "--date", "01.06.2020", "--km", "11500", "--price", "50"};
        const QStringList cost = {"add-cost", "B-XY 12", "--date", "01.06.2020", "--km", "11500", "--price", "50"};
        QTest::newRow("no command") << QStringList{} << "BEFEHL";
        QTest::newRow("unknown command") << QStringList{"tanken"} << "tanken";
        QTest::newRow("unknown plate") << QStringList{"summary", "X-YZ 99"} << "X-YZ 99";
        QTest::newRow("ambiguous plate") << QStringList{"entries", "DUP"} << "DUP";
        QTest::newRow("plate missing") << QStringList{"summary"} << "NUMMER";
        QTest::newRow("extra argument") << QStringList{"summary", "B-XY 12", "K-AB 1"} << "K-AB 1";
        QTest::newRow("unknown option") << QStringList{"vehicles", "--all"} << "--all";
        QTest::newRow("option of another command") << QStringList{"summary", "B-XY 12", "--km", "5"} << "--km";
        // --km is the last argument, so its value is missing.
        QTest::newRow("value missing") << QStringList{"generate", "B-XY 12", "--km"} << "--km";
        QTest::newRow("option twice") << fuel + QStringList{"--qty", "1", "--qty", "2", "--full"} << "--qty";
        QTest::newRow("required option missing") << fuel + QStringList{"--full"} << "--qty";
        // 31.02. has the right form but is not a calendar date.
        QTest::newRow("not a date") << QStringList{"add-fuel", "B-XY 12", "--date", "31.02.2020", "--km", "11500",
                                                   "--price", "50", "--qty", "30", "--full"}
                                    << "--date";
        QTest::newRow("date in another form") << QStringList{"add-cost", "B-XY 12", "--date", "2020-06-01", "--km",
                                                             "11500", "--price", "50", "--text", "TÜV"}
                                              << "--date";
        QTest::newRow("negative reading") << QStringList{"add-fuel", "B-XY 12", "--date", "01.06.2020", "--km", "-5",
                                                         "--price", "50", "--qty", "30", "--full"}
                                          << "--km";
        QTest::newRow("reading with decimals") << QStringList{"add-cost", "B-XY 12", "--date", "01.06.2020", "--km",
                                                              "11500,5", "--price", "50", "--text", "x"}
                                               << "--km";
        QTest::newRow("price not a number") << QStringList{"add-fuel", "B-XY 12", "--date", "01.06.2020", "--km",
                                                           "11500", "--price", "50 EUR", "--qty", "30", "--full"}
                                            << "--price";
        // Refused as the dialogs refuse them: a sign, a huge number, too many decimals.
        QTest::newRow("negative price") << QStringList{"add-cost", "B-XY 12", "--date", "01.06.2020", "--km", "11500",
                                                       "--price", "-5", "--text", "Rabatt"}
                                        << "--price";
        QTest::newRow("huge quantity") << fuel + QStringList{"--qty", "12345678", "--full"} << "--qty";
        QTest::newRow("too many decimals") << fuel + QStringList{"--qty", "1.1234567", "--full"} << "--qty";
        QTest::newRow("huge reading") << QStringList{"add-fuel", "B-XY 12", "--date", "01.06.2020", "--km", "99999999",
                                                     "--price", "50", "--qty", "30", "--full"}
                                      << "--km";
        QTest::newRow("thousands separator") << fuel + QStringList{"--qty", "1.000,5", "--full"} << "--qty";
        QTest::newRow("full and partial") << fuel + QStringList{"--qty", "30", "--full", "--partial"} << "--full";
        QTest::newRow("neither full nor partial") << fuel + QStringList{"--qty", "30"} << "--partial";
        QTest::newRow("empty text") << cost + QStringList{"--text", ""} << "--text";
        QTest::newRow("text with line break") << cost + QStringList{"--text", "Öl\nFilter"} << "--text";
        // 256 characters, each a non-ASCII letter.
        QTest::newRow("text too long") << cost + QStringList{"--text", QString(256, QChar(0x00E4))} << "--text";
        QTest::newRow("empty description") << QStringList{"add-vehicle", "M-N 1", ""} << "BEZ";
        QTest::newRow("plate too long") << QStringList{"add-vehicle", "M-AB 12345678", "Bus"} << "NUMMER";
        QTest::newRow("speed off the slider") << QStringList{"report", "B-XY 12", "--speed", "130"} << "--speed";
        // The "--opt=value" form must be checked the same way as a separate value.
        QTest::newRow("negative value") << QStringList{"report", "B-XY 12", "--value=-5"} << "--value";
        // 11200 is already the latest reading, so there is no distance to estimate from.
        QTest::newRow("generate at the latest reading") << QStringList{"generate", "B-XY 12", "--km", "11200"}
                                                        << "--km";
        // "K-AB 1" has no fill-ups, so the error names the vehicle rather than an option.
        QTest::newRow("generate without basis") << QStringList{"generate", "K-AB 1", "--km", "500"} << "K-AB 1";
        QTest::newRow("server without file") << QStringList{"--server", "db.example", "vehicles"} << "--server";
        QTest::newRow("database file missing") << QStringList{"--db", "/nonexistent/rov.dat", "vehicles"} << "--db";
    }
    // Every bad command must end with status 2, print nothing on stdout, and leave the vehicle
    // list and the entries of "B-XY 12" unchanged. That is checked by comparing listings from
    // before and after the run.
    void badInputIsRefusedAndNamesTheArgument()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const TestEnv &env = *m_fleet;
        const QStringList vehiclesBefore = ok(env, {"vehicles"});
        const QStringList entriesBefore = ok(env, {"entries", "B-XY 12"});
        const Result r = cli(env, args);
        QVERIFY2(r.status == 2, qPrintable(describe(args, r)));
        QVERIFY2(r.out.isEmpty(), qPrintable(describe(args, r)));
        QVERIFY2(r.err.contains(named), qPrintable(describe(args, r)));
        QCOMPARE(ok(env, {"vehicles"}), vehiclesBefore);
        QCOMPARE(ok(env, {"entries", "B-XY 12"}), entriesBefore);
    }

    void otherCostsAndReport()
    {
        // A separate environment, because this slot writes costs and edits a text in the database
        // directly.
        TestEnv env;
        env.provision();
        ok(env, {"add-vehicle", "B-XY 12", "Golf"});
        addFuel(env, "B-XY 12", "01.02.2019", "10000", "60", "45", true);
        addFuel(env, "B-XY 12", "01.04.2021", "11000", "70", "50", true);
        // add-cost prints the new entry's id. The two fill-ups took 1 and 2.
        QCOMPARE(ok(env, {"add-cost", "B-XY 12", "--date", "15.03.2019", "--km", "10200", "--price", "120,5",
                          "--text", "Öl {Wechsel}"}),
                 QStringList{"3"});
        {
            // Writes straight to the database, so the stored text can contain a tab, which the
            // tool's --text check would refuse.
            Database db; // a text that came in some other way
            db.open(QString(), env.databasePath());
            db.exec("update kfzdata set text = ? where id = 3", {"Öl {Wechsel}\tneu"});
            db.close();
        }
        // A tab in a stored text stays inside its field.
        QCOMPARE(ok(env, {"entries", "B-XY 12"}).at(2),
                 row({"15.03.2019", "10200", "120,50", "", "", "", "", "Öl {Wechsel} neu"}));

        // --speed and --value feed the report only for this run.
        const QStringList report = ok(env, {"report", "B-XY 12", "--speed", "100", "--value", "0"});
        QVERIFY(report.size() > 8);
        // 2020 has no entries but still gets a row of zeros. "Alle" sums the years: 60 + 70 =
        // 130,00 and 130,00 + 120,50 = 250,50. The loss column is filled only in the total row.
        QCOMPARE(report.mid(0, 7),
                 (QStringList{row({"Zeit/Jahr", "Kraftstoff", "Sonstiges", "Wertverlust", "Gesamt"}),
                              row({"2019", "60,00", "120,50", "", "180,50"}), row({"2020", "0,00", "0,00", "", "0,00"}),
                              row({"2021", "70,00", "0,00", "", "70,00"}),
                              row({"Alle", "130,00", "120,50", "0,00", "250,50"}),
                              "", "KOSTEN:"}));
        QVERIFY(report.contains("Der Kauf-/Verkaufspreis beträgt :  EURO / 0,00 EURO."));
        QVERIFY(report.contains("Erster erfasster Tachostand : 10000 - Letzter : 11000 - Differenz : 1000"));
        // 50 l after the first full fill-up, over 1000 km, gives 5,00 l per 100 km.
        QVERIFY(report.contains("Der Durchschnittsverbrauch pro 100 KM betrug 5,00  Liter."));
        QVERIFY(report.contains("Bei einer angenommenen Durchschnittsgeschwindigkeit von 100 km/h haben Sie während "
                                "der o.a. Zeit"));
        // The report ends with today's date between dashes.
        QCOMPARE(report.last(), "-- " + QDate::currentDate().toString("dd.MM.yyyy") + " --");

        // --value is not stored: the report without it takes AKTPREIS, 1 since creation.
        QVERIFY(ok(env, {"report", "B-XY 12"}).contains("Der Kauf-/Verkaufspreis beträgt :  EURO / 1,00 EURO."));

        // Too little data: the table, the empty line and the one sentence.
        ok(env, {"add-vehicle", "NEU", "neu"});
        // A vehicle without entries gets only the total row. Its loss is -1,00, which matches the
        // stored AKTPREIS of 1.
        QCOMPARE(ok(env, {"report", "NEU"}),
                 (QStringList{row({"Zeit/Jahr", "Kraftstoff", "Sonstiges", "Wertverlust", "Gesamt"}),
                              row({"Alle", "0,00", "0,00", "-1,00", "-1,00"}), "",
                              "Kein Bericht, da nicht ausreichend Daten zur Verfügung stehen."}));
    }

    // Last full fill-up at 10000, 20 l partial at 10300, average 7,50, fuel costs per km 0,105:
    // 10600 gives 600 km, 25,00 and 63,00; inserted only with --yes, as a full fill-up dated today.
    void generatorEstimatesAndInserts()
    {
        // A separate environment with its own vehicle, so the summary figures below come only from
        // these three fill-ups.
        TestEnv env;
        env.provision();
        ok(env, {"add-vehicle", "G-EN 1", "Gen"});
        addFuel(env, "G-EN 1", "01.01.2020", "9000", "40", "50", true);
        addFuel(env, "G-EN 1", "01.02.2020", "10000", "45", "55", true);
        addFuel(env, "G-EN 1", "01.03.2020", "10300", "20", "20", false);
        const QStringList summary = ok(env, {"summary", "G-EN 1"});
        // Index 1 is the average consumption line of the summary.
        QCOMPARE(summary.at(1), row({"Durchschn. Verbrauch", "7,50 ", ""}));
        // (40 + 45 + 20) / 1000 km = 0,105 per km.
        QCOMPARE(summary.at(7), row({"Kraftstoffkosten / KM", "0,105", "Gefahrene Kilometer : 1000"}));

        // 600 km × 7,50 / 100 = 45 l, less the 20 l already put in as a partial fill-up, gives
        // 25,00 L. 600 × 0,105 gives 63,00.
        const QStringList estimate = {row({"Strecke seit dem letzten Volltanken", "600 KM"}),
                                      row({"Errechnete Tankmenge", "25,00 L"}), row({"Errechneter Preis", "63,00 €"})};
        QCOMPARE(ok(env, {"generate", "G-EN 1", "--km", "10600"}), estimate);
        // Without --yes the estimate is only printed: header plus three entries, as before.
        QCOMPARE(ok(env, {"entries", "G-EN 1"}).size(), 4);
        QCOMPARE(ok(env, {"generate", "G-EN 1", "--km", "10600", "--yes"}), estimate);
        const QStringList entries = ok(env, {"entries", "G-EN 1"});
        QCOMPARE(entries.size(), 5);
        // The generated entry is full, so it covers the 600 km from 10000 with 25 l, giving 4,17.
        QCOMPARE(entries.last(), row({QDate::currentDate().toString("dd.MM.yyyy"), "10600", " 63,00", " 25,00", "ja",
                                      "600", "  4,17", ""}));
    }

    // The fill-up and its recomputation are one piece of work: when the recomputation's write is
    // refused, the command ends with the database's text and the new entry is not kept either.
    // A dialog saving through the same function keeps its input pending.
    void databaseErrorLeavesNothingWritten()
    {
        // A separate environment, because this slot adds a trigger that blocks updates of the cost
        // table.
        TestEnv env;
        env.provision();
        ok(env, {"add-vehicle", "B-XY 12", "Golf"});
        addFuel(env, "B-XY 12", "01.02.2020", "10000", "60", "45", true);
        const QStringList before = ok(env, {"entries", "B-XY 12"});
        {
            Database db;
            db.open(QString(), env.databasePath());
            db.exec("CREATE EXCEPTION E_GESPERRT 'Kostenliste gesperrt'");
            // Every update of KFZDATA now raises the exception. The insert itself passes, and the
            // recomputation that follows it fails.
            db.exec("CREATE TRIGGER TR_GESPERRT FOR KFZDATA BEFORE UPDATE AS BEGIN EXCEPTION E_GESPERRT; END");
            db.close();
        }
        const Result r = cli(env, {"add-fuel", "B-XY 12", "--date", "01.03.2020", "--km", "10600", "--price", "40",
                                   "--qty", "30", "--full"});
        // Status 1 marks a database error. The database's own message must reach stderr.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("Kostenliste gesperrt"), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        // The inserted entry was rolled back together with the failed recomputation.
        QCOMPARE(ok(env, {"entries", "B-XY 12"}), before);

        // Calls the same save function a dialog uses, to check what stays in the data set after
        // the failure.
        DataStore s;
        s.db.open(QString(), env.databasePath());
        s.qryData.setSql(schema::costSelect(schema::CostPage::All, 1));
        s.qryData.open();
        costs::beginFuelEntry(s.qryData, 1, QDate(2020, 3, 1), "10000");
        s.qryData.setValue("KMSTND", 10600);
        s.qryData.setValue("LITER", 30.0);
        // The trigger makes saveFuelEntry throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, costs::saveFuelEntry(s.qryData, s.db, true));
        // Only the first fill-up is stored.
        QCOMPARE(s.db.scalar("select count(*) from kfzdata").toInt(), 1);
        // The data set stays in insert mode with the pending row and the entered values, so the
        // input can be saved again or cancelled.
        QCOMPARE(s.qryData.state(), DataSet::State::Insert);
        QCOMPARE(s.qryData.rowCount(), 2);
        QCOMPARE(s.qryData.value("KMSTND").toInt(), 10600);
        QCOMPARE(s.qryData.value("LITER").toDouble(), 30.0);
        QCOMPARE(s.qryData.value("VOLL").toString(), "ja");
        QCOMPARE(s.qryData.value("ART").toString(), "t");
        // cancel discards the pending row, which leaves the one stored entry.
        s.qryData.cancel();
        QCOMPARE(s.qryData.rowCount(), 1);
        s.closeAll();
    }

    // --db opens that file: no data folder is made, and a file without the tyre table gets it.
    // A file the database cannot read is a database error.
    void databaseNamedOnTheCommandLine()
    {
        // Provides a database file in a folder that the other environment does not use.
        TestEnv supplied;
        supplied.provision();
        const QString file = supplied.databasePath();
        TestEnv elsewhere; // its data folder does not exist
        // --db is accepted before the command and, in its "=" form, after it.
        QCOMPARE(ok(elsewhere, {"--db", file, "add-vehicle", "D-B 1", "Datei"}), QStringList{"1"});
        QCOMPARE(ok(elsewhere, {"vehicles", "--db=" + file}), QStringList{row({"1", "D-B 1", "Datei"})});
        // Opening a named file creates no data folder.
        QVERIFY(!QFile::exists(elsewhere.dataFolder()));
        {
            Database db;
            db.open(QString(), file);
            // The tyre table exists in the file after the tool has opened it.
            QVERIFY(db.scalar(schema::tyreTableProbe()).isValid());
            // A new vehicle gets AKTPREIS 1 and TINH 50.
            QCOMPARE(db.scalar("select aktpreis from kfzdat where nummer = ?", {"D-B 1"}).toDouble(), 1.0);
            QCOMPARE(db.scalar("select tinh from kfzdat where nummer = ?", {"D-B 1"}).toInt(), 50);
            db.close();
        }

        const QString broken = elsewhere.root() + "kaputt.dat";
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 100 bytes of "x" are no database, so opening them must fail with status 1 and some text
        // on stderr.
        f.write(QByteArray(100, 'x'));
        f.close();
        const Result r = cli(elsewhere, {"--db", broken, "vehicles"});
        QCOMPARE(r.status, 1);
        QVERIFY(!r.err.trimmed().isEmpty());

        // Without --db the program's own location is used, and a first start supplies it.
        QVERIFY(ok(elsewhere, {"vehicles"}).isEmpty());
        // The first start without --db created the database in the tool's own data folder.
        QVERIFY(QFile::exists(elsewhere.databasePath()));
    }

    // An ordinary user (not in the database server's group) opens a local database through the
    // embedded engine; the first start supplies the data folder.
    void ordinaryUserOpensALocalDatabase()
    {
        // Switching to another user requires root and the setpriv tool. Without them the slot is
        // skipped.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (::getuid() != 0 || setpriv.isEmpty())
            QSKIP("needs root and setpriv to run the tool as another user");
        QTemporaryDir home(QStringLiteral("/tmp/rovanta-user-XXXXXX"));
        // Opens the home folder to all users, so the unprivileged user can create its data folder
        // there.
        QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther
                                               | QFileDevice::ExeOther);
        // Runs the tool through setpriv with user and group 65534 and no supplementary groups.
        // HOME and XDG_DATA_HOME point into the temporary folder.
        auto runAsNobody = [&](const QStringList &args) {
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("HOME"), home.path());
            e.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/xdg"));
            // Both variables are removed, so the run does not inherit the invoking user's runtime
            // folder or lock setting.
            e.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            e.remove(QStringLiteral("FIREBIRD_LOCK"));
            p.setProcessEnvironment(e);
            p.start(setpriv, QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", cliPath()} + args);
            p.waitForFinished(60000);
            // Stdout and stderr are joined so a failure message shows both.
            return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
        };
        const auto added = runAsNobody({"add-vehicle", "N-1", "Niemand"});
        QVERIFY2(added.first == 0, qPrintable(added.second));
        const auto listed = runAsNobody({"vehicles"});
        QCOMPARE(listed.first, 0);
        // The listing prints plate and description separated by a tab.
        QVERIFY(listed.second.contains("N-1\tNiemand"));
    }
};

// Runs the tests without a GUI application object, since the slots only start processes and open
// databases.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
