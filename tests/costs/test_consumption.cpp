/*
 * Exercises recomputeConsumption, which walks a vehicle's entries in date and reading order and
 * returns updates only for stored distances (gefkm) or consumptions (verbrauch) that differ from
 * what the entries imply. It also exercises odometerQuestion, which builds a warning text when a
 * reading is lower than an earlier-dated saved one. The local apply helper writes the updates
 * back, so that a second run can be checked to return nothing.
 */
#include "costs/consumption.h"

#include <QTest>

using namespace costs;
using Updates = QVector<ConsumptionUpdate>;
Q_DECLARE_METATYPE(costs::ConsumptionUpdate)

namespace {

// A fuel entry; `day` counts days from 1 January 2026.
CostEntry fill(int id, int day, std::optional<int> km, std::optional<double> liters, bool full,
               std::optional<int> gefkm = {}, std::optional<double> verbrauch = {})
{
    CostEntry e;
    e.id = id;
    e.date = QDate(2026, 1, 1).addDays(day);
    e.km = km;
    e.liters = liters;
    e.full = full;
    e.art = QStringLiteral("t");
    e.gefkm = gefkm;
    e.verbrauch = verbrauch;
    return e;
}

ConsumptionUpdate upd(int id, std::optional<int> gefkm, std::optional<double> verbrauch)
{
    return ConsumptionUpdate{id, gefkm, verbrauch};
}

// Writes the updates into the entries, as the store does.
void apply(QVector<CostEntry> &entries, const Updates &updates)
{
    // Only present fields overwrite, so an update without a consumption leaves the stored value as
    // it was.
    for (const ConsumptionUpdate &u : updates)
        for (CostEntry &e : entries)
            if (e.id == u.id) {
                if (u.gefkm)
                    e.gefkm = u.gefkm;
                if (u.verbrauch)
                    e.verbrauch = u.verbrauch;
            }
}

} // namespace

namespace QTest {
template <>
char *toString(const ConsumptionUpdate &u)
{
    // Lets QCOMPARE print updates on failure, with - for an absent field and 17 significant digits
    // so that doubles differing in the last bit look different; qstrdup is used because QTest
    // deletes the returned string.
    return qstrdup(QStringLiteral("{id %1, gefkm %2, verbrauch %3}")
                       .arg(u.id)
                       .arg(u.gefkm ? QString::number(*u.gefkm) : QStringLiteral("-"))
                       .arg(u.verbrauch ? QString::number(*u.verbrauch, 'g', 17) : QStringLiteral("-"))
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestConsumption : public QObject
{
    Q_OBJECT
private slots:
    void workedExampleAndSecondRunWritesNothing()
    {
        // Full tank at 10000 km, partial 20 l at 10300, full 25 l at 10600, full 40 l at 11200.
        QVector<CostEntry> entries = {fill(1, 0, 10000, 45, true), fill(2, 10, 10300, 20, false),
                                      fill(3, 20, 10600, 25, true), fill(4, 30, 11200, 40, true)};
        const Updates updates = recomputeConsumption(entries);
        // The first full fill-up only gets consumption 0; entry 3 gets 600 km and (20 + 25) / 6 =
        // 7.5 l per 100 km; entry 4 gets 600 km and 40 / 6; the partial one gets nothing.
        QCOMPARE(updates, Updates({upd(1, {}, 0.0), upd(3, 600, 7.5), upd(4, 600, 40 / (600 / 100.0))}));
        QCOMPARE(QString::number(*updates.at(2).verbrauch, 'f', 6), QStringLiteral("6.666667"));

        apply(entries, updates);
        // With the updates applied nothing is stale, so nothing is returned.
        QCOMPARE(recomputeConsumption(entries), Updates());
    }

    void orders_data()
    {
        QTest::addColumn<QVector<CostEntry>>("entries");
        QTest::addColumn<Updates>("expected");

        // Entry 2 is the first full fill-up, so neither the 30 l before it nor its own 40 l count,
        // and entry 3 gets 30 / 6 = 5.
        QTest::newRow("partial before the first full one contributes nothing")
            << QVector<CostEntry>{fill(1, 0, 5000, 30, false), fill(2, 1, 5400, 40, true), fill(3, 2, 6000, 30, true)}
            << Updates{upd(2, {}, 0.0), upd(3, 600, 5.0)};
        QTest::newRow("partial after the last full one waits for the next")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, true, {}, 0.0), fill(2, 1, 10500, 40, true),
                                  fill(3, 2, 10800, 25, false)}
            << Updates{upd(2, 500, 8.0)};
        // Entry 2's stale 300 becomes 0 but its 9.9 stays; its 5 l are not passed on, so entry 3
        // gets 30 / 5 = 6, not 35 / 5.
        QTest::newRow("equal readings: distance 0 written, old consumption kept, quantity dropped")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, true, {}, 0.0), fill(2, 1, 10000, 5, true, 300, 9.9),
                                  fill(3, 2, 10500, 30, true)}
            << Updates{upd(2, 0, {}), upd(3, 500, 6.0)};
        // Entry 2's 20 l are added to entry 3's 25 l over 10000 to 10600, giving 45 / 6 = 7.5,
        // while entry 2's own values are left untouched.
        QTest::newRow("full one without reading bounds no interval, its quantity is carried")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, true), fill(2, 1, {}, 20, true, 77, 1.0),
                                  fill(3, 2, 10600, 25, true)}
            << Updates{upd(1, {}, 0.0), upd(3, 600, 7.5)};
        QTest::newRow("partial without quantity counts 0")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, true), fill(2, 1, 10300, {}, false), fill(3, 2, 10600, 30, true)}
            << Updates{upd(1, {}, 0.0), upd(3, 600, 5.0)};
        QTest::newRow("same date: taken by reading, whatever the list order")
            << QVector<CostEntry>{fill(2, 0, 10600, 30, true), fill(1, 0, 10000, 45, true)}
            << Updates{upd(1, {}, 0.0), upd(2, 600, 5.0)};
        // Entry 2's 4.0 should be 30 / 6 = 5.0, so only its consumption is written; entry 3's 42 /
        // 6 = 7.0 is already right.
        QTest::newRow("only a stale value is rewritten, only its column")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, true, {}, 0.0), fill(2, 1, 10600, 30, true, 600, 4.0),
                                  fill(3, 2, 11200, 42, true, 600, 7.0)}
            << Updates{upd(2, {}, 5.0)};
        QTest::newRow("no full fill-up: nothing written")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, false), fill(2, 1, 10600, 30, false)} << Updates{};
        QTest::newRow("empty") << QVector<CostEntry>{} << Updates{};

        // The third fill-up's date was edited to lie before the second: both intervals change;
        // the second now lies behind a higher reading and gets a negative distance.
        QTest::newRow("edited date moves an entry")
            << QVector<CostEntry>{fill(1, 0, 10000, 45, true, {}, 0.0), fill(2, 40, 10600, 30, true, 600, 5.0),
                                  fill(3, 30, 11200, 42, true, 600, 7.0)}
            << Updates{upd(3, 1200, 3.5), upd(2, -600, {})};
    }
    // The comparison is order-sensitive: updates come in the order of the sorted entries, as in
    // the edited-date row, where entry 3 (day 30) comes before entry 2 (day 40) and gets 1200 km
    // and 42 / 12 = 3.5.
    void orders()
    {
        QFETCH(QVector<CostEntry>, entries);
        QFETCH(Updates, expected);
        QCOMPARE(recomputeConsumption(entries), expected);
    }

    void odometerQuestion_data()
    {
        QTest::addColumn<QVector<CostEntry>>("saved");
        QTest::addColumn<int>("editedId");
        QTest::addColumn<int>("km");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("asks");

        const QVector<CostEntry> two = {fill(1, 10, 10000, 40, true), fill(2, 20, 12000, 40, true)};
        // 11000 is below entry 2's 12000 and day 30 lies after its day 20, so the question is
        // asked; the next two rows show that the same or an earlier date asks nothing.
        QTest::newRow("lower reading, later date") << two << 0 << 11000 << 30 << true;
        QTest::newRow("lower reading, same date") << two << 0 << 11000 << 20 << false;
        QTest::newRow("lower reading, earlier date") << two << 0 << 11000 << 15 << false;
        QTest::newRow("higher reading") << two << 0 << 12500 << 30 << false;
        QTest::newRow("equal reading") << two << 0 << 12000 << 30 << false;
        // A single saved entry asks nothing, even with a higher reading on an earlier date.
        QTest::newRow("one saved entry only") << QVector<CostEntry>{two.at(1)} << 0 << 11000 << 30 << false;
        // Leaving out entry 2 keeps only entry 1, whose 10000 is below 11000.
        QTest::newRow("the edited entry is left out") << two << 2 << 11000 << 30 << false;
    }
    void odometerQuestion()
    {
        QFETCH(QVector<CostEntry>, saved);
        QFETCH(int, editedId);
        QFETCH(int, km);
        QFETCH(int, day);
        QFETCH(bool, asks);
        const auto q = costs::odometerQuestion(saved, editedId, km, QDate(2026, 1, 1).addDays(day));
        QCOMPARE(q.has_value(), asks);
    }

    void odometerQuestionNamesTheFirstEntryWithTheHighestReading()
    {
        const QVector<CostEntry> saved = {fill(3, 40, 12000, 40, true), fill(1, 10, 10000, 40, true),
                                          fill(2, 20, 12000, 40, true)};
        const auto q = costs::odometerQuestion(saved, 0, 11000, QDate(2026, 3, 1));
        QVERIFY(q);
        // Entries 3 and 2 both hold 12000; the earlier-dated one, entry 2 on day 20 (21 January),
        // is named, although entry 3 comes first in the list.
        QCOMPARE(*q, QStringLiteral("Es gibt in der Datenbank bereits einen Eintrag mit einem höheren Kilometerstand "
                                    "und einem niedrigerem Datum:  \r\n21.01.2026  -  12000\r\n\r\nFalls Sie "
                                    "fortfahren kann kann dies zu Datenbank-Inkonsistenzen führen!\r\nMöchten Sie "
                                    "trotzdem fortfahren?"));
    }
};

QTEST_GUILESS_MAIN(TestConsumption)
#include "test_consumption.moc"
