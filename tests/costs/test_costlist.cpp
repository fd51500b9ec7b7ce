/*
 * Runs the cost list functions against a prepared database. They reload the list query for one
 * vehicle and page, delete an entry while recomputing the stored consumption of the remaining
 * ones, collect the entries for the summary, and store recurring items per vehicle. Helpers insert
 * vehicles and entries straight into kfzdat and kfzdata and read back the stored distance and
 * consumption as text; each test builds its own TestEnv and DataStore.
 */
#include "costs/costlist.h"
#include "costs/coststore.h"
#include "costs/recurringitems.h"
#include "data/datastore.h"
#include "support/testenv.h"

#include <QTest>

using namespace costs;
using schema::CostPage;

class TestCostList : public QObject
{
    Q_OBJECT

    static int addVehicle(Database &db, const QString &nummer = "B-XY 12")
    {
        // The new vehicle's id is taken as the highest id in kfzdat.
        db.exec("insert into kfzdat (datum, nummer, bez, tinh) values (?, ?, ?, ?)", {QDate(2026, 1, 1), nummer, "Golf", 50});
        return db.scalar("select max(id) from kfzdat").toInt();
    }

    static int addEntry(Database &db, int zid, const QDate &date, int km, double liters, const QString &voll,
                        const QString &art = "t")
    {
        // Every entry costs 50; the quantity is stored only for kind t and left NULL otherwise.
        db.exec("insert into kfzdata (zid, datum, kmstnd, preis, liter, voll, art) values (?, ?, ?, ?, ?, ?, ?)",
                {zid, date, km, 50.0, art == "t" ? QVariant(liters) : QVariant(), voll, art});
        return db.scalar("select max(id) from kfzdata").toInt();
    }

    static QString stored(Database &db, int id)
    {
        QSqlQuery q = db.exec("select gefkm, verbrauch from kfzdata where id = ?", {id});
        // A missing row reads as gone, so a deletion can be checked.
        if (!q.next())
            return "gone";
        // Consumption is printed with 6 significant digits, so 40 / 6 shows as 6.66667.
        return (q.value(0).isNull() ? QString("NULL") : q.value(0).toString()) + " / "
               + (q.value(1).isNull() ? QString("NULL") : QString::number(q.value(1).toDouble(), 'g', 6));
    }

    // Three full fill-ups with a partial one and an other cost between them, consumption stored.
    struct History {
        int vehicle, first, partial, other, second, third;
    };
    // Full 45 l at 10000, partial 20 l at 10300, other cost at 10350, full 25 l at 10600 and full
    // 40 l at 11200; after storeConsumption the second holds 600 / 7.5 and the third 600 /
    // 6.66667.
    static History history(DataStore &s)
    {
        History h;
        h.vehicle = addVehicle(s.db);
        h.first = addEntry(s.db, h.vehicle, QDate(2026, 1, 1), 10000, 45, "ja");
        h.partial = addEntry(s.db, h.vehicle, QDate(2026, 1, 10), 10300, 20, "nein");
        h.other = addEntry(s.db, h.vehicle, QDate(2026, 1, 12), 10350, 0, "", "s");
        h.second = addEntry(s.db, h.vehicle, QDate(2026, 1, 20), 10600, 25, "ja");
        h.third = addEntry(s.db, h.vehicle, QDate(2026, 2, 1), 11200, 40, "ja");
        storeConsumption(s.db, h.vehicle);
        return h;
    }

private slots:
    void reloadShowsThePageOnItsNewestEntry()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const History h = history(s);
        // An entry of a second vehicle, dated after all others, must not show up in the first
        // vehicle's list.
        addEntry(s.db, addVehicle(s.db, "M-AB 1"), QDate(2027, 1, 1), 5, 1, "ja");

        // Each reload puts the current row on the page's newest entry: the third fill-up on the
        // All and Fuel pages, the other cost on the Other page.
        reloadCostList(s.qryData, CostPage::All, h.vehicle);
        QCOMPARE(s.qryData.rowCount(), 5);
        QCOMPARE(s.qryData.currentId(), h.third);
        reloadCostList(s.qryData, CostPage::Other, h.vehicle);
        QCOMPARE(s.qryData.rowCount(), 1);
        QCOMPARE(s.qryData.currentId(), h.other);
        reloadCostList(s.qryData, CostPage::Fuel, h.vehicle);
        QCOMPARE(s.qryData.rowCount(), 4);
        QCOMPARE(s.qryData.currentId(), h.third);
    }

    // Deleting a full fill-up gives the next one the whole interval at once; deleting anything
    // else leaves the stored consumption alone.
    void deletingKeepsTheStoredConsumptionTrue()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const History h = history(s);
        QCOMPARE(stored(s.db, h.second), QString("600 / 7.5"));
        QCOMPARE(stored(s.db, h.third), QString("600 / 6.66667"));

        reloadCostList(s.qryData, CostPage::All, h.vehicle);
        QVERIFY(s.qryData.locate("ID", h.other));
        // The other cost lies outside any fuel interval, so the third fill-up keeps its value.
        deleteCostEntry(s.qryData, s.db);
        QCOMPARE(stored(s.db, h.other), QString("gone"));
        QCOMPARE(stored(s.db, h.third), QString("600 / 6.66667"));

        QVERIFY(s.qryData.locate("ID", h.second));
        deleteCostEntry(s.qryData, s.db);
        QCOMPARE(stored(s.db, h.second), QString("gone"));
        // 10000 -> 11200 with the partial 20 l and the 40 l: 60 l on 1200 km.
        QCOMPARE(stored(s.db, h.third), QString("1200 / 5"));
        // The list shows it and stands where the deleted entry was.
        QCOMPARE(s.qryData.rowCount(), 3);
        QCOMPARE(s.qryData.currentId(), h.third);
        QCOMPARE(s.qryData.value("GEFKM").toInt(), 1200);
    }

    // When the recomputation fails, the deletion is undone with it and the list shows the row.
    void aFailedRecomputationUndoesTheDeletion()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const History h = history(s);
        // An exception and a trigger that raises it before any update of kfzdata, so the deletion
        // itself passes but the write of the recomputed consumption fails.
        s.db.exec("CREATE EXCEPTION E_TEST 'Testfehler beim Schreiben'");
        s.db.exec("CREATE TRIGGER T_TEST FOR KFZDATA BEFORE UPDATE AS BEGIN EXCEPTION E_TEST; END");
        reloadCostList(s.qryData, CostPage::All, h.vehicle);
        QVERIFY(s.qryData.locate("ID", h.second));
        bool failed = false;
        try {
            deleteCostEntry(s.qryData, s.db);
        } catch (const DbError &e) {
            failed = true;
            QVERIFY2(e.text().contains("Testfehler"), qPrintable(e.text()));
        }
        QVERIFY(failed);
        // The transaction is closed, and the deleted row is back with its old values.
        QVERIFY(!s.db.inTransaction());
        QCOMPARE(stored(s.db, h.second), QString("600 / 7.5"));
        QCOMPARE(stored(s.db, h.third), QString("600 / 6.66667"));
        // The list still shows all five rows.
        QCOMPARE(s.qryData.rowCount(), 5);
    }

    void deletingOnAnEmptyListDoesNothing()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const int v = addVehicle(s.db);
        reloadCostList(s.qryData, CostPage::All, v);
        // Deleting with no current row throws nothing and leaves the list empty.
        deleteCostEntry(s.qryData, s.db);
        QCOMPARE(s.qryData.rowCount(), 0);
    }

    // The summary takes the list's rows only when they are all of the vehicle's entries.
    void summaryEntriesAreTheVehiclesEntries()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const History h = history(s);
        const int ids[] = {h.first, h.partial, h.other, h.second, h.third};
        // On every page, even Fuel with 4 rows and Other with 1, all 5 entries come back in date
        // order.
        for (CostPage page : {CostPage::All, CostPage::Fuel, CostPage::Other}) {
            reloadCostList(s.qryData, page, h.vehicle);
            const QVector<CostEntry> entries = summaryEntries(s.db, s.qryData, h.vehicle);
            QCOMPARE(entries.size(), 5);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(entries.at(i).id, ids[i]);
        }
        // A pending new row is not an entry yet.
        reloadCostList(s.qryData, CostPage::All, h.vehicle);
        // The appended row is not yet saved, and cancel removes it again.
        s.qryData.append();
        QCOMPARE(summaryEntries(s.db, s.qryData, h.vehicle).size(), 5);
        s.qryData.cancel();
        // The list of another vehicle does not count.
        const int other = addVehicle(s.db, "M-AB 1");
        // The list still shows the first vehicle's rows, which are not the second vehicle's
        // entries, and that vehicle has none stored.
        QCOMPARE(summaryEntries(s.db, s.qryData, other).size(), 0);
    }

    void recurringItemsBelongToOneVehicle()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const int a = addVehicle(s.db);
        const int b = addVehicle(s.db, "M-AB 1");
        QVERIFY(loadRecurringItems(s.qryWV, a).isEmpty());
        // A stored item comes back with a positive id and its text.
        const RecurringItem wash = addRecurringItem(s.qryWV, a, "Wäsche", 12.5);
        QVERIFY(wash.id > 0);
        QCOMPARE(wash.text, QString("Wäsche"));
        addRecurringItem(s.qryWV, a, "Parken", 3);
        // The same text may be stored twice.
        const RecurringItem twice = addRecurringItem(s.qryWV, a, "Parken", 19.999);
        addRecurringItem(s.qryWV, b, "Steuer", 180);

        QVector<RecurringItem> items = loadRecurringItems(s.qryWV, a);
        QCOMPARE(items.size(), 3);
        // Sorted by text; the order between the two Parken items is not checked.
        QCOMPARE(items.at(0).text, QString("Parken")); // ordered by text, both kept
        QCOMPARE(items.at(1).text, QString("Parken"));
        QCOMPARE(items.at(2).text, QString("Wäsche"));
        QCOMPARE(items.at(2).price, 12.5);
        QCOMPARE(loadRecurringItems(s.qryWV, b).size(), 1);

        loadRecurringItems(s.qryWV, a);
        // The first deletion of an id succeeds; the second finds nothing and returns false.
        QVERIFY(deleteRecurringItem(s.qryWV, twice.id));
        QVERIFY(!deleteRecurringItem(s.qryWV, twice.id));
        items = loadRecurringItems(s.qryWV, a);
        QCOMPARE(items.size(), 2);
        // The remaining Parken item is the one at 3.
        QCOMPARE(items.at(0).price, 3.0);
        // Vehicle b's item is still in kfzwv.
        QCOMPARE(s.db.scalar("select count(*) from kfzwv where zid = ?", {b}).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCostList)
#include "test_costlist.moc"
