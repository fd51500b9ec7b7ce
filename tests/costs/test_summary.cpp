/*
 * Tests computeSummary, which turns a list of cost entries and a second argument (50 in every call
 * here) into a VehicleSummary of nine figures, each with a label, a text and a hint. The helpers
 * build entries dated a number of days after one fixed base day, and collect the texts or hints in
 * panel order. A data-driven test compares all nine texts for each case. Other tests check the
 * labels, the hints and the lookup of one text by SummaryItem.
 */
#include "costs/summary.h"

#include <QTest>

using namespace costs;

namespace {

// Builds one entry dated `day` days after the base day. Litres default to none and full to false,
// so a bare call gives a non-full entry with no quantity.
CostEntry entry(const char *art, int day, std::optional<int> km, double price, std::optional<double> liters = {},
                bool full = false)
{
    CostEntry e;
    e.art = QString::fromLatin1(art);
    e.date = QDate(2026, 1, 1).addDays(day);
    e.km = km;
    e.price = price;
    e.liters = liters;
    e.full = full;
    return e;
}
// Kind "t" entries count as fill-ups; fullUp and partial differ only in the full flag. Kind "s"
// entries from other are other costs.
CostEntry fullUp(int day, int km, double liters, double price) { return entry("t", day, km, price, liters, true); }
CostEntry partial(int day, int km, double liters, double price) { return entry("t", day, km, price, liters, false); }
CostEntry other(int day, std::optional<int> km, double price) { return entry("s", day, km, price); }

QStringList texts(const VehicleSummary &s)
{
    QStringList list;
    for (const auto &f : s.figures)
        list << f.text;
    return list;
}

QStringList hints(const VehicleSummary &s)
{
    QStringList list;
    for (const auto &f : s.figures)
        list << f.hint;
    return list;
}

} // namespace

class TestSummary : public QObject
{
    Q_OBJECT
private slots:
    // An empty entry list is enough here, since the labels do not depend on the entries.
    void labelsInPanelOrder()
    {
        QStringList labels;
        for (const auto &f : computeSummary({}, 50).figures)
            labels << f.label;
        QCOMPARE(labels, QStringList({"Tachostand (KM)", "Durchschn. Verbrauch", "Reichweite (KM)", "Gesamtkosten",
                                      "Kraftstoffkosten", "Sonstige Kosten", "Kosten / KM", "Kraftstoffkosten / KM",
                                      "Kosten / Monat"}));
    }

    // Texts in panel order: odometer, average, range, total, fuel, other, per km, fuel per km, per month.
    void figures_data()
    {
        QTest::addColumn<QVector<CostEntry>>("entries");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("no entries") << QVector<CostEntry>{}
                                    << QStringList{"0", "-", "-", "0,00", "0,00", "0,00", "-", "-", "0,00"};
        QTest::newRow("one full fill-up")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 70)}
            << QStringList{"10000", "-", "-", "70,00", "70,00", "0,00", "-", "-", "70,00"};
        // Only the second fill-up's 45 litres count, over the 600 km between the two full
        // readings: 45 / 600 × 100 = 7.50. The range 50 / 7.50 × 100 = 666.7 is shown as "667".
        // The average and range texts end with a space.
        QTest::newRow("two full fill-ups, first quantity not counted")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 70), fullUp(10, 10600, 45, 65)}
            << QStringList{"10600", "7,50 ", "667 ", "135,00", "135,00", "0,00", "0,225", "0,225", "135,00"};
        // The partial's 15 litres join the 30 of the last full one, giving 45 litres over 600 km,
        // so the average stays 7.50. The partial's price of 20 still raises the total to 135,
        // while per km stays 135 / 600.
        QTest::newRow("partial after the last full one counts in the average")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 70), fullUp(10, 10600, 30, 45), partial(12, 10800, 15, 20)}
            << QStringList{"10800", "7,50 ", "667 ", "135,00", "135,00", "0,00", "0,225", "0,225", "135,00"};
        // 74.07 / 600 × 100 = 12.345 is shown as "12,30". The range uses the unrounded average: 50
        // / 12.345 × 100 = 405.0, so "405".
        QTest::newRow("average to three significant digits")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 0), fullUp(10, 10600, 74.07, 0)}
            << QStringList{"10600", "12,30 ", "405 ", "0,00", "0,00", "0,00", "0,000", "0,000", "0,00"};
        // The entry without reading widens the span to 40 days but adds no cost.
        QTest::newRow("other costs and an entry without reading")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 70), other(5, 10300, 100), fullUp(10, 10600, 45, 65),
                                  other(40, {}, 999)}
            << QStringList{"10600", "7,50 ", "667 ", "235,00", "135,00", "100,00", "0,392", "0,225", "178,69"};
        QTest::newRow("30 days: per month is the total")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 100), fullUp(30, 10600, 45, 50)}
            << QStringList{"10600", "7,50 ", "667 ", "150,00", "150,00", "0,00", "0,250", "0,250", "150,00"};
        // 150 × 30.416 / 31 = 147.17. In the row above, 235 × 30.416 / 40 = 178.69, and per km 235
        // / 600 = 0.392.
        QTest::newRow("31 days: total x 30.416 / 31")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 100), fullUp(31, 10600, 45, 50)}
            << QStringList{"10600", "7,50 ", "667 ", "150,00", "150,00", "0,00", "0,250", "0,250", "147,17"};
        // The total 1234567.5 is shown with six significant digits as "1,23457E6".
        QTest::newRow("totals above precision in exponent form")
            << QVector<CostEntry>{other(0, 100, 1234567), other(1, 200, 0.5)}
            << QStringList{"200", "-", "-", "1,23457E6", "0,00", "1,23457E6", "-", "-", "1,23457E6"};
        // The odometer figure shows the highest reading, 10600, even though it is the earlier one.
        QTest::newRow("full readings going down: no distance")
            << QVector<CostEntry>{fullUp(0, 10600, 45, 0), fullUp(10, 10000, 45, 0)}
            << QStringList{"10600", "-", "-", "0,00", "0,00", "0,00", "-", "-", "0,00"};
        // A full fill-up without litres leaves the average, the range and the per-km figures at
        // "-".
        QTest::newRow("no quantity: no average")
            << QVector<CostEntry>{fullUp(0, 10000, 45, 0), entry("t", 10, 10600, 0, {}, true)}
            << QStringList{"10600", "-", "-", "0,00", "0,00", "0,00", "-", "-", "0,00"};
        // Neither "t" nor "s": a cost, but neither a fill-up nor an other cost.
        QTest::newRow("unknown kind counts as fuel cost only")
            << QVector<CostEntry>{entry("x", 0, 500, 12)}
            << QStringList{"500", "-", "-", "12,00", "12,00", "0,00", "-", "-", "12,00"};
    }
    // The 50 must match the value used for the expected ranges above.
    void figures()
    {
        QFETCH(QVector<CostEntry>, entries);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(computeSummary(entries, 50)), expected);
    }

    void hintsNameCountsDistanceAndDays()
    {
        const VehicleSummary s = computeSummary(
            {fullUp(0, 10000, 45, 70), other(5, 10300, 100), fullUp(10, 10600, 45, 65), other(40, {}, 999)}, 50);
        // The first four figures carry no hint. Both per-km figures name the same 600 km, and the
        // day count is 40 because the last "s" entry has no reading.
        QCOMPARE(hints(s), QStringList({"", "", "", "", "Anzahl der Tankeingaben : 2", "Anzahl der Sonstigen-Eingaben : 1",
                                        "Gefahrene Kilometer : 600", "Gefahrene Kilometer : 600",
                                        "Erfasste Tage : 40"}));
        // Without a distance there is none to name.
        const VehicleSummary empty = computeSummary({}, 50);
        QCOMPARE(hints(empty), QStringList({"", "", "", "", "Anzahl der Tankeingaben : 0",
                                            "Anzahl der Sonstigen-Eingaben : 0", "", "", "Erfasste Tage : 0"}));
        // text() looks up a single figure by item and returns the same text as its position in
        // figures.
        QCOMPARE(s.text(SummaryItem::Average), QStringLiteral("7,50 "));
    }
};

QTEST_GUILESS_MAIN(TestSummary)
#include "test_summary.moc"
