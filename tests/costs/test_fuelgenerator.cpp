/*
 * Checks the fuel generator's functions without a database. generatorBasis condenses CostEntry
 * values into the last full fill-up reading, the newest fuel reading and the partial quantity
 * added since. estimateFuel turns that basis, an average text, a cost-per-km text and an optional
 * reading into a FuelEstimate. generatedEntry builds the full fuel entry to insert from an
 * accepted estimate. Number texts use a decimal comma, and refusals are checked through their
 * reason text.
 */
#include "costs/fuelgenerator.h"

#include <QTest>

using namespace costs;
// Lets GeneratorBasis values go into QTest data columns and come out through QFETCH.
Q_DECLARE_METATYPE(costs::GeneratorBasis)

namespace {

// day counts from 1 January 2026, so list position and date order can differ; liters is always
// set, even on a service entry.
CostEntry entry(const char *art, int day, std::optional<int> km, double liters, bool full)
{
    CostEntry e;
    e.art = QString::fromLatin1(art);
    e.date = QDate(2026, 1, 1).addDays(day);
    e.km = km;
    e.liters = liters;
    e.full = full;
    return e;
}

GeneratorBasis basis(bool hasFull, int lastFull, int latestFuel, double open)
{
    // Fields in declaration order: hasFull, lastFullKm, latestFuelKm, openPartial.
    return GeneratorBasis{hasFull, lastFull, latestFuel, open};
}

} // namespace

class TestFuelGenerator : public QObject
{
    Q_OBJECT
private slots:
    void basisWalksBackToTheNewestFullFillUp_data()
    {
        QTest::addColumn<QVector<CostEntry>>("entries");
        QTest::addColumn<GeneratorBasis>("expected");
        QTest::newRow("no entries") << QVector<CostEntry>{} << basis(false, 0, 0, 0);
        // The partial at 9000 comes before the full fill-up at 10000 and is not counted. The
        // service entry at 10400 moves neither the reading nor the quantity, which leaves 20 open
        // at 10300.
        QTest::newRow("partials before the newest full one are not open")
            << QVector<CostEntry>{entry("t", 0, 9000, 11, false), entry("t", 1, 10000, 40, true),
                                  entry("t", 2, 10300, 20, false), entry("s", 3, 10400, 0, false)}
            << basis(true, 10000, 10300, 20);
        // The day 3 entry is first in the list but last by date, so it sets the newest reading to
        // 10500 and adds its 5 to the 20.
        QTest::newRow("taken in date order, not list order")
            << QVector<CostEntry>{entry("t", 3, 10500, 5, false), entry("t", 1, 10000, 40, true),
                                  entry("t", 2, 10300, 20, false)}
            << basis(true, 10000, 10500, 25);
        // Without a full fill-up hasFull stays false, and the open quantity is the sum of all
        // partials, 10 + 7.
        QTest::newRow("only partials") << QVector<CostEntry>{entry("t", 0, 500, 10, false), entry("t", 1, 800, 7, false)}
                                       << basis(false, 0, 800, 17);
        // The full entry without a reading does not replace 10000 as the last full fill-up; its 8
        // liters join the 20 to make 28.
        QTest::newRow("fuel entries without reading add their quantity, mark no position")
            << QVector<CostEntry>{entry("t", 1, 10000, 40, true), entry("t", 2, 10300, 20, false),
                                  entry("t", 3, {}, 8, true)}
            << basis(true, 10000, 10300, 28);
    }
    void basisWalksBackToTheNewestFullFillUp()
    {
        QFETCH(QVector<CostEntry>, entries);
        QFETCH(GeneratorBasis, expected);
        const GeneratorBasis b = generatorBasis(entries);
        QCOMPARE(b.hasFull, expected.hasFull);
        QCOMPARE(b.lastFullKm, expected.lastFullKm);
        QCOMPARE(b.latestFuelKm, expected.latestFuelKm);
        QCOMPARE(b.openPartial, expected.openPartial);
    }

    void estimateAndInsertedEntry()
    {
        const GeneratorBasis b = generatorBasis({entry("t", 0, 10000, 45, true), entry("t", 5, 10300, 20, false)});
        // From last full 10000, distance is 10600 - 10000 = 600. Quantity is 600 / 100 × 7.50 =
        // 45, less the open 20, giving 25. Price is 600 × 0.105 = 63.
        const FuelEstimate e = estimateFuel(b, QStringLiteral("7,50 "), QStringLiteral("0,105"), 10600);
        QVERIFY(e.ok);
        QCOMPARE(e.reason, QString());
        QCOMPARE(e.distanceText(), QStringLiteral("600"));
        QCOMPARE(e.quantityText(), QStringLiteral("25,00"));
        QCOMPARE(e.priceText(), QStringLiteral("63,00"));

        // The entry is a full fuel entry at the given reading, date and vehicle, with consumption
        // per 100 km of 25 / (600 / 100).
        const CostEntry c = generatedEntry(e, 10600, QDate(2026, 12, 12), 7);
        QCOMPARE(c.vehicleId, 7);
        QCOMPARE(c.date, QDate(2026, 12, 12));
        QCOMPARE(c.art, QStringLiteral("t"));
        QVERIFY(c.full);
        QCOMPARE(c.km, std::optional<int>(10600));
        QCOMPARE(c.gefkm, std::optional<int>(600));
        QCOMPARE(*c.liters, 25.0);
        QCOMPARE(c.price, 63.0);
        QCOMPARE(*c.verbrauch, 25.0 / 6); // the open partial quantity is left out
    }

    void refusals_data()
    {
        QTest::addColumn<GeneratorBasis>("b");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("perKm");
        QTest::addColumn<int>("reading"); // -1: field empty
        QTest::addColumn<QString>("reasonPart");

        // A reading at or below the newest 10300 is refused naming that reading. A missing average
        // or cost per km is reported even when the reading field is also empty. A basis without a
        // full fill-up gets its own reason.
        const GeneratorBasis normal = basis(true, 10000, 10300, 20);
        QTest::newRow("the latest reading itself") << normal << "7,50 " << "0,105" << 10300 << "(10300 KM)";
        QTest::newRow("below the latest reading") << normal << "7,50 " << "0,105" << 9000 << "(10300 KM)";
        QTest::newRow("field empty") << normal << "7,50 " << "0,105" << -1 << "";
        QTest::newRow("no average") << normal << "-" << "0,105" << 10600 << "zwei Volltankungen";
        QTest::newRow("no fuel cost per km") << normal << "7,50 " << "-" << 10600 << "zwei Volltankungen";
        QTest::newRow("no basis, field empty") << normal << "-" << "-" << -1 << "zwei Volltankungen";
        QTest::newRow("no full fill-up") << basis(false, 0, 800, 17) << "7,50 " << "0,105" << 10600
                                         << "keine Volltankung";
        // A later-dated partial with a lower reading than the last full one.
        QTest::newRow("at the last full reading") << basis(true, 10000, 9000, 0) << "7,50 " << "0,105" << 10000
                                                  << "letzten Volltankung (10000 KM)";
    }
    void refusals()
    {
        QFETCH(GeneratorBasis, b);
        QFETCH(QString, average);
        QFETCH(QString, perKm);
        QFETCH(int, reading);
        QFETCH(QString, reasonPart);
        // A -1 in the data rows is passed on as no reading.
        const FuelEstimate e = estimateFuel(b, average, perKm, reading < 0 ? std::nullopt : std::optional<int>(reading));
        QVERIFY(!e.ok);
        // Every refused estimate carries zero distance, quantity and price.
        QCOMPARE(e.distance, 0);
        QCOMPARE(e.quantity, 0.0);
        QCOMPARE(e.price, 0.0);
        if (reasonPart.isEmpty())
            QCOMPARE(e.reason, QString());
        else
            QVERIFY2(e.reason.contains(reasonPart), qPrintable(e.reason));
    }

    void negativeQuantityIsKept()
    {
        // The open 50 exceeds the 45 needed for 600 km, so the quantity becomes 45 - 50 = -5 and
        // the generated consumption -5 / 6.
        const FuelEstimate e = estimateFuel(basis(true, 10000, 10300, 50), QStringLiteral("7,50 "),
                                            QStringLiteral("0,105"), 10600);
        QVERIFY(e.ok);
        QCOMPARE(e.quantityText(), QStringLiteral("-5,00"));
        QCOMPARE(*generatedEntry(e, 10600, QDate(2026, 1, 1), 1).verbrauch, -5.0 / 6);
    }
};

QTEST_GUILESS_MAIN(TestFuelGenerator)
#include "test_fuelgenerator.moc"
