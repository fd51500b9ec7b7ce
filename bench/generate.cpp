// rovanta-benchgen: fills a fresh database with the heaviest realistic fleet, for the benchmarks.
//
//   rovanta-benchgen --out FILE [--seed N] [--vehicles 50] [--entries 100000] [--force]
//
// The database is made by the program's own first-start code and filled through its own insert
// statements, so the benchmarks measure the tables and indexes the program really has. Everything
// follows from the seed: the same seed gives the same rows, on any machine and any day.

#include "costs/coststore.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// The data ends on a fixed day, never on today, so that a seed always gives the same file.
const QDate kLastDay(2025, 12, 31);
// Length of the history in years: the first purchase day is kLastDay minus 20 years plus one day,
// 2006-01-01, which is also the first year of petrolPrice's table of 20 averages.
constexpr int kYears = 20;
// Rows per transaction while filling.
constexpr int kRowsPerTransaction = 10000;

// Random numbers from std::mt19937 only: its output is fixed by the standard, whereas the
// standard library's distributions differ between implementations.
class Random
{
public:
    explicit Random(quint32 seed) : m_engine(seed) {}
    // The 32-bit output divided by 2^32 never reaches 1: the largest output, 4294967295, gives
    // about 0.99999999977.
    double unit() { return m_engine() / 4294967296.0; } // [0, 1)
    // The high end is never returned, since unit() stays below 1; between(0.6, 1.4) gives values
    // from 0.6 up to just under 1.4.
    double between(double low, double high) { return low + (high - low) * unit(); }
    // Both ends can come out: between(1, 2) takes the raw output modulo 2 and yields 1 or 2.
    int between(int low, int high) { return low + int(m_engine() % quint32(high - low + 1)); } // inclusive
    bool chance(double p) { return unit() < p; }
    template <typename T>
    const T &pick(const QVector<T> &items) { return items.at(between(0, int(items.size()) - 1)); }

private:
    // One engine serves every draw, so the data depends on the order of calls as well as on the
    // seed: an added or moved draw changes every value drawn after it.
    std::mt19937 m_engine;
};

// Rounds to cents, halves away from zero, e.g. 42.456 gives 42.46.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// ---------------------------------------------------------------------------------------------
// Vehicles

struct VehicleKind {
    const char *bez;
    int krstart;          // fuel type index
    int kme;              // 0 litres, 1 kilograms
    // Inclusive range for the tank size, in the unit kme selects; each vehicle draws one value.
    int tankLow, tankHigh;
    double useLow, useHigh; // consumption per 100 km
    int priceLow, priceHigh;
    double fuelPriceFactor; // against the petrol price of the day
};

// Each kind has the same chance per vehicle; the table's order decides which kind a given draw
// yields, so reordering it changes the data for a seed.
const QVector<VehicleKind> kKinds = {
    {"Kleinwagen 1,2 Benzin", 0, 0, 40, 45, 5.4, 6.8, 11000, 16500, 1.0},
    {"Kompaktwagen 1,6 Diesel", 1, 0, 50, 55, 4.6, 5.8, 19000, 27000, 0.92},
    {"Kombi 2,0 Diesel", 1, 0, 60, 70, 5.4, 6.9, 27000, 39000, 0.92},
    {"Limousine 2,0 Benzin", 0, 0, 60, 66, 6.8, 8.6, 29000, 43000, 1.0},
    {"Transporter 2,3 Diesel", 1, 0, 75, 80, 8.4, 10.8, 31000, 46000, 0.92},
    {"Kastenwagen 1,6 Diesel", 1, 0, 55, 60, 6.2, 7.6, 21000, 29000, 0.92},
    {"SUV 2,0 Hybrid", 5, 0, 50, 55, 5.2, 6.6, 34000, 49000, 1.0},
    {"Kleinwagen 1,0 Autogas", 3, 0, 38, 42, 7.8, 9.2, 12000, 15500, 0.52},
    {"Van 1,4 Erdgas", 4, 1, 18, 22, 4.0, 5.1, 24000, 31000, 0.78},
};

// Plate prefixes: a plate is a prefix, one or two letters and a number from 1 to 9999, e.g. "KA-XY
// 417".
const QVector<QString> kDistricts = {
    "B",  "M",  "HH", "K",  "F",  "S",   "D",  "DO", "E",  "L",  "H",  "N",  "DD", "HB", "KA", "MA", "WI",
    "MZ", "BN", "MS", "KI", "HRO", "A",  "R",  "UL", "FR", "OS", "BI", "GE", "AC", "KS", "PB", "TR"};
const QVector<QString> kTowns = {"Berlin", "München", "Hamburg", "Köln", "Frankfurt", "Stuttgart",
                                 "Düsseldorf", "Dortmund", "Leipzig", "Hannover", "Nürnberg", "Dresden",
                                 "Bremen", "Karlsruhe", "Mannheim", "Münster", "Kiel", "Augsburg"};
// Three of the ten items are empty, so about three vehicles in ten get no remark.
const QVector<QString> kRemarks = {"", "", "", "Poolfahrzeug", "Außendienst", "Kundendienst Nord",
                                   "Kundendienst Süd", "Geschäftsführung", "Werkstattwagen", "Zweitwagen"};

// A vehicle as generated in memory; id stays 0 until insertVehicles reads the database's ID back
// by plate.
struct Vehicle {
    int id = 0;
    QString nummer;
    const VehicleKind *kind = nullptr;
    int tank = 0;
    double use = 0;       // consumption per 100 km
    QDate bought;
    int odometerStart = 0;
};

QString chassisNumber(Random &rnd)
{
    static const char kChars[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789"; // no I, O, Q
    QString s;
    // sizeof kChars is 34 with the terminating zero, so the last valid index is 32 and the draw
    // runs from 0 to sizeof minus 2.
    for (int i = 0; i < 17; ++i)
        s += QLatin1Char(kChars[rnd.between(0, int(sizeof kChars) - 2)]);
    return s;
}

QDate dayIn(Random &rnd, const QDate &from, const QDate &to)
{
    return from.addDays(rnd.between(0, int(from.daysTo(to))));
}

QVector<Vehicle> makeVehicles(Random &rnd, int count)
{
    QVector<Vehicle> vehicles;
    QSet<QString> plates;
    // Every vehicle is bought within 61 days from this first day, so each history covers nearly
    // the whole twenty years.
    const QDate first = kLastDay.addYears(-kYears).addDays(1);
    while (vehicles.size() < count) {
        Vehicle v;
        const QString district = rnd.pick(kDistricts);
        QString letters;
        for (int i = 0, n = rnd.between(1, 2); i < n; ++i)
            letters += QLatin1Char(char('A' + rnd.between(0, 25)));
        v.nummer = QStringLiteral("%1-%2 %3").arg(district, letters).arg(rnd.between(1, 9999));
        // A duplicate plate is dropped after its draws were made, so the loop goes on with the
        // next random values until count distinct plates exist.
        if (plates.contains(v.nummer))
            continue;
        plates.insert(v.nummer);
        v.kind = &kKinds.at(rnd.between(0, int(kKinds.size()) - 1));
        v.tank = rnd.between(v.kind->tankLow, v.kind->tankHigh);
        v.use = rnd.between(v.kind->useLow, v.kind->useHigh);
        v.bought = first.addDays(rnd.between(0, 60));
        // Four in five vehicles are new with 5 to 50 km; the others are used, with 15000 to 60000
        // km.
        v.odometerStart = rnd.chance(0.8) ? rnd.between(5, 50) : rnd.between(15000, 60000);
        vehicles.append(v);
    }
    return vehicles;
}

// Inserts the vehicles through the vehicle query's insert statement and learns their IDs.
void insertVehicles(Database &db, Random &rnd, QVector<Vehicle> &vehicles)
{
    const schema::Table &t = schema::table(schema::Stamm);
    Transaction tx(db);
    QSqlQuery insert = db.prepare(schema::insertStatement(t));
    for (const Vehicle &v : vehicles) {
        const double price = rnd.between(v.kind->priceLow, v.kind->priceHigh);
        // The braced list evaluates left to right, so its draws come in this order for every seed;
        // a vehicle over 1000 km is first registered one to about four years before purchase, and
        // AKTPREIS is 3 to 8 percent of the price in fifties, at least 500.
        const QHash<QString, QVariant> values = {
            {"DATUM", v.bought},
            {"BEZ", QString::fromUtf8(v.kind->bez)},
            {"NUMMER", v.nummer},
            {"TACHOSTART", v.odometerStart},
            {"TINH", v.tank},
            {"AU", dayIn(rnd, kLastDay.addDays(1), kLastDay.addYears(2))},
            {"TUEV", dayIn(rnd, kLastDay.addDays(1), kLastDay.addYears(2))},
            {"KDATUM", v.bought},
            {"ERSTZUL", v.odometerStart > 1000 ? v.bought.addDays(-rnd.between(365, 1500)) : v.bought},
            {"KPREIS", double(qRound(price / 10.0) * 10)},
            {"BEMERK1", rnd.pick(kRemarks)},
            {"FGSTNR", chassisNumber(rnd)},
            {"FAHRER", QStringLiteral("0")},
            {"INSTDAT", dayIn(rnd, kLastDay.addDays(1), kLastDay.addYears(1))},
            {"PRIVAT", rnd.chance(0.2) ? QStringLiteral("ja") : QStringLiteral("nein")},
            {"KME", v.kind->kme},
            {"WAEHR", 0},
            {"KRSTART", v.kind->krstart},
            {"LEAS", QStringLiteral("nein")},
            {"AKTPREIS", double(qMax(500, qRound(price * rnd.between(0.03, 0.08) / 50.0) * 50))},
            {"STANDORT", rnd.pick(kTowns)},
            {"VERANTW", QStringLiteral("0")},
            {"BILD", QString()},
            {"NOTIZ", rnd.chance(0.3) ? QStringLiteral("Winterreifen im Lager.\nZweitschlüssel im Büro.") : QString()},
            {"FLAG", 0},
        };
        // Binds by the table's own insert columns; a column missing from the hash binds an empty
        // QVariant, since QHash::value returns a default value.
        for (const QString &column : t.insertColumns)
            insert.bindValue(QLatin1Char(':') + column, values.value(column));
        Database::execPrepared(insert);
    }
    tx.commit();

    // IDs are assigned by the database and matched back through the plate, which makeVehicles
    // keeps unique; a plate not found leaves id 0.
    QHash<QString, int> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, NUMMER FROM KFZDAT"));
    while (q.next())
        ids.insert(q.value(1).toString(), q.value(0).toInt());
    for (Vehicle &v : vehicles)
        v.id = ids.value(v.nummer);
}

// ---------------------------------------------------------------------------------------------
// Cost entries

struct Entry {
    int vehicle = 0; // ZID
    QDate date;
    int km = 0;
    double price = 0;
    double liters = 0; // fuel only
    bool fuel = false;
    bool full = false;
    QString text;      // other costs only
    bool service = false;
};

// Petrol price per litre, yearly average (EUR); other fuels follow it by a factor.
double petrolPrice(const QDate &date)
{
    static const double kYearly[] = {1.29, 1.33, 1.40, 1.27, 1.41, 1.55, 1.65, 1.59, 1.54, 1.40,
                                     1.30, 1.36, 1.45, 1.43, 1.29, 1.58, 1.93, 1.82, 1.76, 1.70};
    constexpr int kFirst = 2006, kCount = int(sizeof kYearly / sizeof kYearly[0]);
    // x is the fractional year index from 2006, shifted so that each table value sits at day 183
    // of its year: 2010-07-02 gives x = 4.0 and 1.41.
    const double x = (date.year() - kFirst) + (date.dayOfYear() - 183) / 365.0; // mid-year points
    // Clamping keeps both table indexes valid: before mid-2006 the price stays 1.29, after
    // mid-2025 it stays 1.70; 2010-01-01 gives x of about 3.50 and about 1.34.
    const int i = std::clamp(int(std::floor(x)), 0, kCount - 2);
    const double f = std::clamp(x - i, 0.0, 1.0);
    return kYearly[i] + (kYearly[i + 1] - kYearly[i]) * f;
}

struct OtherCost {
    const char *text;
    double low, high;
    bool service;
    int everyMonths; // a cost that comes at this interval; 0 = now and then, by weight
    int weight;      // how often it comes now and then, against the others
};

// The regular costs come first and have weight 0, so someOtherCost never picks them; the weights
// of the rest sum to 198.
const QVector<OtherCost> kOtherCosts = {
    {"Versicherung", 520, 1450, false, 12, 0},
    {"Kfz-Steuer", 110, 460, false, 12, 0},
    {"Inspektion", 240, 720, true, 12, 0},
    {"Reifenwechsel", 35, 95, false, 6, 0},
    {"HU/AU", 95, 145, false, 24, 0},
    {"Wäsche", 7.5, 24, false, 0, 60},
    {"Parkgebühr", 2, 28, false, 0, 60},
    {"Maut", 4.5, 85, false, 0, 40},
    {"Zubehör", 12, 180, false, 0, 10},
    {"Garagenmiete", 45, 120, false, 0, 10},
    {"Ölwechsel", 59, 160, true, 0, 6},
    {"Scheibenwischer", 14, 42, false, 0, 6},
    {"Reparatur Bremsen", 180, 740, false, 0, 2},
    {"Neue Reifen", 290, 960, false, 0, 2},
    {"Batterie", 85, 230, false, 0, 1},
    {"Glasreparatur", 75, 420, false, 0, 1},
};

const OtherCost &someOtherCost(Random &rnd)
{
    int total = 0;
    for (const OtherCost &c : kOtherCosts)
        total += c.weight;
    // n counts down through the weights: n = 130 passes Wäsche (60) and Parkgebühr (60) with 10
    // left, which falls inside Maut's 40.
    int n = rnd.between(0, total - 1);
    for (const OtherCost &c : kOtherCosts) {
        if (n < c.weight)
            return c;
        n -= c.weight;
    }
    return kOtherCosts.last();
}

// One vehicle's fill-ups and other costs over the twenty years, about two thirds fill-ups.
QVector<Entry> makeEntries(Random &rnd, const Vehicle &v, int count)
{
    QVector<Entry> entries;
    entries.reserve(count);
    // At least two fill-ups per vehicle even for a count of 0 or 1, so a vehicle can get more
    // entries than asked for; 2000 entries give 1340 fill-ups and 660 other costs.
    const int fuelCount = qMax(2, qRound(count * 0.67));
    const int otherCount = qMax(0, count - fuelCount);
    const int days = int(v.bought.daysTo(kLastDay));
    // Average days between fill-ups; each step below scatters it by 60 to 140 percent.
    const double interval = double(days) / fuelCount;

    // Fill-ups: the tank is simulated, so that the stored quantities give back the vehicle's
    // consumption; each fill-up comes after about half a tank's range.
    double tankLevel = v.tank;
    double odometer = v.odometerStart;
    double day = 0;
    QVector<QPair<QDate, int>> odometerByDate; // for the other costs
    for (int i = 0; i < fuelCount; ++i) {
        day += interval * rnd.between(0.6, 1.4);
        // Late fill-ups whose steps add up past the last day all fall on that day, so dates never
        // pass kLastDay.
        const QDate date = v.bought.addDays(qMin(days, qRound(day)));
        const double use = v.use * rnd.between(0.9, 1.12);
        // A trip uses 35 to 80 percent of a tank: tank 50, consumption 6 and factor 0.5 give 416.7
        // km and 25 litres used.
        double distance = v.tank * rnd.between(0.35, 0.8) / use * 100.0;
        distance = qMin(distance, (tankLevel - 0.05 * v.tank) / use * 100.0); // never run dry
        distance = qMax(distance, 1.0);
        odometer += distance;
        tankLevel -= distance * use / 100.0;
        Entry e;
        e.vehicle = v.id;
        e.date = date;
        e.km = qRound(odometer);
        e.fuel = true;
        e.full = !rnd.chance(0.12);
        const double missing = v.tank - tankLevel;
        // A full fill-up puts back exactly what the simulation used, so full-to-full quantities
        // give back the consumption; a partial one adds 30 to 70 percent of the missing amount.
        e.liters = round2(e.full ? missing : missing * rnd.between(0.3, 0.7));
        tankLevel = e.full ? v.tank : tankLevel + e.liters;
        // Unit price in thousandths, moved by a whole number from -40 to 40 through the int
        // overload of between: 1.41 × 0.92 = 1.2972, plus 15, rounds to 1.312.
        const double unitPrice = std::round(petrolPrice(date) * v.kind->fuelPriceFactor * 1000.0
                                            + rnd.between(-40, 40)) / 1000.0;
        e.price = round2(e.liters * unitPrice);
        entries.append(e);
        // Dates here never decrease, because every step is positive and capped at the last day,
        // which the binary search in odometerAt needs.
        odometerByDate.append({date, e.km});
    }

    // Returns the odometer of the last fill-up strictly before the date, or the purchase reading
    // if there is none; a cost on a fill-up's own day gets the reading before it.
    auto odometerAt = [&](const QDate &date) {
        auto it = std::lower_bound(odometerByDate.cbegin(), odometerByDate.cend(), date,
                                   [](const QPair<QDate, int> &p, const QDate &d) { return p.first < d; });
        if (it == odometerByDate.cbegin())
            return v.odometerStart;
        return std::prev(it)->second;
    };

    // Other costs: the regular ones first, as far as the count allows, then those that come now
    // and then.
    QVector<Entry> others;
    auto addOther = [&](const OtherCost &c, const QDate &date) {
        Entry e;
        e.date = date;
        e.text = QString::fromUtf8(c.text);
        e.price = round2(rnd.between(c.low, c.high));
        e.service = c.service;
        others.append(e);
    };
    // Regular costs are added in table order until otherCount is reached, so a small count is
    // taken up by the first ones: twenty years give 20 insurance entries before any tax entry.
    for (const OtherCost &c : kOtherCosts) {
        if (c.everyMonths == 0)
            continue;
        const int offset = rnd.between(0, 60);
        for (int month = 0; month < kYears * 12 && others.size() < otherCount; month += c.everyMonths)
            addOther(c, v.bought.addMonths(month).addDays(offset + rnd.between(0, 20)));
    }
    // The rest is drawn by weight on any day from purchase to the last day.
    while (others.size() < otherCount)
        addOther(someOtherCost(rnd), v.bought.addDays(rnd.between(0, days)));
    for (Entry &e : others) {
        e.vehicle = v.id;
        // Monthly steps plus the day offsets can run past the last day; such costs are moved back
        // to it.
        e.date = qMin(e.date, kLastDay);
        e.km = odometerAt(e.date);
        entries.append(e);
    }
    return entries;
}

// Inserts the entries through the cost list's insert statement, prepared once per transaction.
void insertEntries(Database &db, const QVector<Entry> &entries)
{
    const QString sql = schema::insertStatement(schema::table(schema::Data));
    // Each chunk of 10000 rows has its own transaction and prepared statement: 100000 entries give
    // ten commits.
    for (qsizetype start = 0; start < entries.size(); start += kRowsPerTransaction) {
        Transaction tx(db);
        QSqlQuery insert = db.prepare(sql);
        const qsizetype end = qMin(entries.size(), start + kRowsPerTransaction);
        for (qsizetype i = start; i < end; ++i) {
            const Entry &e = entries.at(i);
            insert.bindValue(QStringLiteral(":DATUM"), e.date);
            insert.bindValue(QStringLiteral(":KMSTND"), e.km);
            insert.bindValue(QStringLiteral(":PREIS"), e.price);
            // Litres and the full flag are null on other costs; ART tells the kinds apart, t for a
            // fill-up and s for another cost.
            insert.bindValue(QStringLiteral(":LITER"), e.fuel ? QVariant(e.liters) : QVariant());
            insert.bindValue(QStringLiteral(":VOLL"), e.fuel ? QVariant(e.full ? QStringLiteral("ja") : QStringLiteral("nein")) : QVariant());
            insert.bindValue(QStringLiteral(":ART"), e.fuel ? QStringLiteral("t") : QStringLiteral("s"));
            insert.bindValue(QStringLiteral(":TEXT"), e.fuel ? QVariant() : QVariant(e.text));
            insert.bindValue(QStringLiteral(":SERVICE"), e.service ? QVariant(QStringLiteral("ja")) : QVariant());
            // These columns are written null; main runs storeConsumption only after every entry
            // exists.
            insert.bindValue(QStringLiteral(":TART"), QVariant());
            insert.bindValue(QStringLiteral(":KRART"), QVariant());
            insert.bindValue(QStringLiteral(":GEFKM"), QVariant());
            insert.bindValue(QStringLiteral(":VERBRAUCH"), QVariant());
            insert.bindValue(QStringLiteral(":ZID"), e.vehicle);
            insert.bindValue(QStringLiteral(":AKID"), QVariant());
            Database::execPrepared(insert);
        }
        tx.commit();
    }
}

int countRows(Database &db, const QString &table)
{
    // The table name is pasted into the SQL, so only the fixed names main passes belong here.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rovanta-benchgen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Erzeugt eine Rovanta-Datenbank mit Testdaten für die Messungen."));
    parser.addHelpOption();
    const QCommandLineOption outOption("out", "Die neue Datenbankdatei.", "DATEI");
    const QCommandLineOption seedOption("seed", "Startwert des Zufallsgenerators (Standard 1).", "N", "1");
    const QCommandLineOption vehiclesOption("vehicles", "Anzahl Fahrzeuge (Standard 50).", "N", "50");
    const QCommandLineOption entriesOption("entries", "Anzahl Kosteneinträge insgesamt (Standard 100000).", "N", "100000");
    const QCommandLineOption forceOption("force", "Eine vorhandene Datei ersetzen.");
    parser.addOptions({outOption, seedOption, vehiclesOption, entriesOption, forceOption});
    parser.process(app);

    bool okSeed = false, okVehicles = false, okEntries = false;
    const quint32 seed = parser.value(seedOption).toUInt(&okSeed);
    const int vehicleCount = parser.value(vehiclesOption).toInt(&okVehicles);
    const int entryCount = parser.value(entriesOption).toInt(&okEntries);
    // A count of 0 entries is accepted; each vehicle still gets its minimum of two fill-ups.
    if (!parser.isSet(outOption) || !okSeed || !okVehicles || !okEntries || vehicleCount < 1 || entryCount < 0) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    const QString out = QFileInfo(parser.value(outOption)).absoluteFilePath();
    if (QFileInfo::exists(out) && !parser.isSet(forceOption)) {
        std::fprintf(stderr, "%s existiert schon (--force ersetzt sie).\n", qPrintable(out));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    // The database is built beside the target and moved there only when it is complete.
    QTemporaryDir work(QFileInfo(out).absolutePath() + QStringLiteral("/.rovanta-benchgen-XXXXXX"));
    // work deletes its folder on every return from main, so a failed run leaves no partial
    // database beside the target.
    if (!work.isValid()) {
        std::fprintf(stderr, "Kein Arbeitsordner neben %s.\n", qPrintable(out));
        return 1;
    }
    const QString folder = work.path() + QLatin1Char('/');
    // An empty text means success; the provisioned folder then holds the database file named
    // below.
    const QString error = startup::provision(folder);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString file = folder + QStringLiteral("rov6_test.dat");

    // One generator for the whole run: vehicles, their inserted values and then the entries,
    // vehicle by vehicle, are drawn in this order.
    Random rnd(seed);
    int written = 0;
    try {
        Database db;
        db.open(QString(), file);
        startup::ensureTyreTable(db);

        QVector<Vehicle> vehicles = makeVehicles(rnd, vehicleCount);
        insertVehicles(db, rnd, vehicles);

        // Entries are written in date order across the fleet, as a user enters them over the
        // years, so that one vehicle's rows lie spread over the file as they would.
        QVector<Entry> entries;
        entries.reserve(entryCount);
        for (int i = 0; i < vehicles.size(); ++i) {
            // Splits the total as evenly as possible: 100003 entries over 50 vehicles give 2001 to
            // the first three and 2000 to the rest.
            const int share = entryCount / vehicleCount + (i < entryCount % vehicleCount ? 1 : 0);
            entries += makeEntries(rnd, vehicles.at(i), share);
        }
        // Stable, so entries with the same date and odometer keep the order in which they were
        // generated, and a seed gives one file.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            return a.date != b.date ? a.date < b.date : a.km < b.km;
        });
        insertEntries(db, entries);

        // Distance and consumption as the fuel dialog stores them.
        Transaction tx(db);
        // One transaction for the whole fleet; written adds up the number of entries each call
        // reports.
        for (const Vehicle &v : vehicles)
            written += costs::storeConsumption(db, v.id);
        tx.commit();

        std::printf("Datenbank: %s\n", qPrintable(out));
        std::printf("Startwert: %u\n", seed);
        for (const char *table : {"KFZDAT", "KFZDATA", "KFZTERM", "KFZFB", "KFZREIFEN"})
            std::printf("  %-10s %7d Zeilen\n", table, countRows(db, QLatin1String(table)));
        std::printf("  davon Tankungen %d, sonstige Kosten %d; Verbrauch auf %d Einträgen berechnet\n",
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM KFZDATA WHERE ART = 't'")).toInt(),
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM KFZDATA WHERE ART = 's'")).toInt(), written);
        db.close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "Datenbankfehler: %s\n", qPrintable(e.text()));
        return 1;
    }

    // An existing target is removed only now, after the new database is complete.
    if (QFileInfo::exists(out) && !QFile::remove(out)) {
        std::fprintf(stderr, "%s kann nicht ersetzt werden.\n", qPrintable(out));
        return 1;
    }
    // If the rename fails, the new file is deleted with the work folder when main returns.
    if (!QFile::rename(file, out)) {
        std::fprintf(stderr, "%s kann nicht angelegt werden.\n", qPrintable(out));
        return 1;
    }
    std::printf("Größe: %.1f MB, Zeit: %.1f s\n", QFileInfo(out).size() / 1048576.0, timer.elapsed() / 1000.0);
    return 0;
}
