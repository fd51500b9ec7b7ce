/*
 * Exercises the cost store against a prepared test database. Seeded vehicle and entry rows are
 * read back as CostEntry and VehicleFigures values. storeConsumption is run to recompute each fuel
 * entry's GEFKM and VERBRAUCH and write them back. A trigger that rejects one update shows that a
 * failed run leaves every row unchanged. Each test builds its own TestEnv and DataStore and calls
 * env.prepare on the store before inserting rows, since the helpers write through s.db.
 */
#include "costs/coststore.h"
#include "data/datastore.h"
#include "support/testenv.h"

#include <QTest>

using namespace costs;

class TestCostStore : public QObject
{
    Q_OBJECT

    static int addVehicle(Database &db, const QVariant &kpreis = QVariant())
    {
        // Fills the columns that loadVehicleFigures reads back: tinh, aktpreis and kme return as
        // tankCapacity 55, currentValue 1 and unit 1, and kpreis as purchasePrice, which stays
        // empty when no value is passed. The braces in bez let the test check that the name comes
        // back verbatim.
        db.exec("insert into kfzdat (datum, nummer, bez, tinh, kpreis, aktpreis, kme, waehr, tachostart) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {QDate(2026, 1, 1), "B-XY 12", "Golf {GTI}", 55, kpreis, 1, 1, 0, 1});
        // The new row is taken to be the one with the highest ID, which holds only while IDs grow
        // with each insert.
        return db.scalar("select max(id) from kfzdat").toInt();
    }

    // Returns the new row's ID.
    static int addEntry(Database &db, int zid, const QDate &date, const QVariant &km, const QVariant &liters,
                        const QString &voll, const QString &art = "t", const QVariant &gefkm = QVariant(),
                        const QVariant &verbrauch = QVariant())
    {
        // The price is fixed at 10.5 for every entry, and service is ja only for art s, which is
        // why the blank service entry of the first test reports service.
        db.exec("insert into kfzdata (zid, datum, kmstnd, preis, liter, voll, art, gefkm, verbrauch, service) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {zid, date, km, 10.5, liters, voll, art, gefkm, verbrauch, art == "s" ? "ja" : "nein"});
        return db.scalar("select max(id) from kfzdata").toInt();
    }

    // GEFKM and VERBRAUCH of a row as texts, "NULL" for an empty column.
    static QStringList stored(Database &db, int id)
    {
        QSqlQuery q = db.exec("select gefkm, verbrauch from kfzdata where id = ?", {id});
        q.next();
        QStringList values;
        for (int i = 0; i < 2; ++i)
            values << (q.value(i).isNull() ? QStringLiteral("NULL") : QString::number(q.value(i).toDouble(), 'g', 17));
        return values;
    }

private slots:
    void loadsOneVehiclesEntriesInOrder()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        // Rows go in out of date order, and one entry belongs to vehicle v + 1, so the count of 3
        // checks both the sorting and the filter by vehicle.
        const int v = addVehicle(s.db, 20000.0);
        const int later = addEntry(s.db, v, QDate(2026, 3, 1), 10600, 25.0, "ja", "t", 600, 7.5);
        // JA in capitals, art s and no reading or quantity: this one row covers the empty
        // optionals, the case-sensitive full flag and the service flag.
        const int blank = addEntry(s.db, v, QDate(2026, 2, 1), QVariant(), QVariant(), "JA", "s");
        const int first = addEntry(s.db, v, QDate(2026, 2, 1), 10000, 45.0, "ja");
        addEntry(s.db, v + 1, QDate(2026, 1, 1), 5, 1.0, "ja");

        const QVector<CostEntry> entries = loadCostEntries(s.db, v);
        QCOMPARE(entries.size(), 3);
        // Same date: the empty reading first, as the database sorts it.
        QCOMPARE(entries.at(0).id, blank);
        QCOMPARE(entries.at(1).id, first);
        QCOMPARE(entries.at(2).id, later);

        const CostEntry &b = entries.at(0);
        QCOMPARE(b.vehicleId, v);
        QVERIFY(!b.km && !b.liters && !b.gefkm && !b.verbrauch);
        QVERIFY(!b.full); // only the exact "ja" is yes
        QVERIFY(b.isOther() && b.service);
        const CostEntry &l = entries.at(2);
        QCOMPARE(l.date, QDate(2026, 3, 1));
        QCOMPARE(l.km, std::optional<int>(10600));
        QCOMPARE(l.price, 10.5);
        QCOMPARE(l.liters, std::optional<double>(25.0));
        QVERIFY(l.full && l.isFuel() && !l.service);
        QCOMPARE(l.gefkm, std::optional<int>(600));
        QCOMPARE(l.verbrauch, std::optional<double>(7.5));

        // The cost list's rows give the same entries.
        s.qryData.setSql(schema::costSelect(schema::CostPage::All, v));
        s.qryData.reopen();
        const QVector<CostEntry> listed = costEntriesOf(s.qryData);
        QCOMPARE(listed.size(), 3);
        QCOMPARE(listed.at(2).verbrauch, l.verbrauch);
        QCOMPARE(listed.at(0).km, b.km);

        const VehicleFigures f = loadVehicleFigures(s.db, v);
        QCOMPARE(f.tankCapacity, 55);
        QCOMPARE(f.purchasePrice, std::optional<double>(20000.0));
        QCOMPARE(f.currentValue, 1.0);
        QCOMPARE(f.unit, 1);
        QCOMPARE(f.bez, QStringLiteral("Golf {GTI}"));
        // A vehicle added without kpreis reports no purchase price rather than zero.
        QVERIFY(!loadVehicleFigures(s.db, addVehicle(s.db)).purchasePrice);
    }

    void storesTheRecomputationAndWritesOnlyChanges()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const int v = addVehicle(s.db);
        const int a = addEntry(s.db, v, QDate(2026, 1, 1), 10000, 45.0, "ja");
        const int b = addEntry(s.db, v, QDate(2026, 1, 10), 10300, 20.0, "nein", "t", 123, 4.5); // left alone
        const int c = addEntry(s.db, v, QDate(2026, 1, 20), 10600, 25.0, "ja");
        const int d = addEntry(s.db, v, QDate(2026, 1, 30), 11200, 40.0, "ja");
        const int other = addEntry(s.db, v + 1, QDate(2026, 1, 30), 11800, 40.0, "ja", "t", 5, 5.0);

        // Three rows are written. a has no earlier full fill-up, so it gets no distance and
        // consumption 0. c gets 600 km and (20 + 25) / 6 = 7.5, because the partial b counts
        // toward its interval. d gets 600 km and 40 / 6. b and the other vehicle's row are not
        // counted, and no transaction stays open.
        QCOMPARE(storeConsumption(s.db, v), 3);
        QVERIFY(!s.db.inTransaction());
        QCOMPARE(stored(s.db, a), QStringList({"NULL", "0"}));
        QCOMPARE(stored(s.db, b), QStringList({"123", "4.5"}));
        QCOMPARE(stored(s.db, c), QStringList({"600", "7.5"}));
        QCOMPARE(stored(s.db, d), QStringList({"600", QString::number(40 / (600 / 100.0), 'g', 17)}));
        QCOMPARE(stored(s.db, other), QStringList({"5", "5"}));

        QCOMPARE(storeConsumption(s.db, v), 0); // nothing changed since

        // Moving the last full fill-up before the third changes both of their intervals.
        s.db.exec("update kfzdata set datum = ? where id = ?", {QDate(2026, 1, 15), d});
        QCOMPARE(storeConsumption(s.db, v), 2);
        QCOMPARE(stored(s.db, d), QStringList({"1200", "5"})); // (40 + 20 partial) / 12
        QCOMPARE(stored(s.db, c), QStringList({"-600", "7.5"})); // consumption kept: no distance to divide by
    }

    void aFailedWriteLeavesEveryRowAsItWas()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const int v = addVehicle(s.db);
        const int a = addEntry(s.db, v, QDate(2026, 1, 1), 10000, 45.0, "ja");
        const int c = addEntry(s.db, v, QDate(2026, 1, 20), 10600, 25.0, "ja");
        // The database refuses the second write.
        s.db.exec("CREATE EXCEPTION E_REFUSED 'refused by test'");
        s.db.exec(QStringLiteral("CREATE TRIGGER T_REFUSE FOR KFZDATA BEFORE UPDATE AS BEGIN "
                                 "IF (NEW.ID = %1) THEN EXCEPTION E_REFUSED; END")
                      .arg(c));
        // The trigger rejects only c's update. a is recomputed in the same run, so both rows still
        // reading NULL shows that all writes of the run are undone together.
        try {
            storeConsumption(s.db, v);
            QFAIL("the write must fail");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("refused by test"), qPrintable(e.text()));
        }
        QVERIFY(!s.db.inTransaction());
        QCOMPARE(stored(s.db, a), QStringList({"NULL", "NULL"}));
        QCOMPARE(stored(s.db, c), QStringList({"NULL", "NULL"}));
    }
};

QTEST_GUILESS_MAIN(TestCostStore)
#include "test_coststore.moc"
