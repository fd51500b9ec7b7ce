/*
 * Tests the data store against a freshly supplied database. Each slot builds its own TestEnv. It
 * then either provisions and opens the database directly, or runs the full start-up preparation,
 * before checking table layouts, creation of the tyre table, the insert/update/delete round trip,
 * cancel and error handling, per-vehicle cost selects and transaction rollback. The two helpers
 * read a table's column names and append one vehicle through qryStamm.
 */
#include "data/datastore.h"
#include "data/startup.h"
#include "support/testenv.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>

class TestStore : public QObject
{
    Q_OBJECT

    static QStringList columnsOf(Database &db, const QString &table)
    {
        // Only the result's record is read, never its rows, so an empty table still yields its
        // column names; they are upper-cased so the comparison ignores the case the driver
        // reports.
        QSqlQuery q = db.exec(QStringLiteral("select * from %1").arg(table));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i).toUpper();
        return names;
    }

    // Leaves qryStamm positioned on the new row and returns the ID it learned on post; callers
    // compare these IDs to check they are positive and rising.
    static int addVehicle(DataStore &s, const QString &nummer, const QString &bez)
    {
        s.qryStamm.open();
        s.qryStamm.append();
        s.qryStamm.setValue("DATUM", QDate(2026, 12, 12));
        s.qryStamm.setValue("NUMMER", nummer);
        s.qryStamm.setValue("BEZ", bez);
        s.qryStamm.setValue("FAHRER", "0");
        s.qryStamm.setValue("VERANTW", "0");
        s.qryStamm.post();
        return s.qryStamm.currentId();
    }

private slots:
    void suppliedTablesHaveTheirColumnsInOrder()
    {
        TestEnv env;
        env.provision();
        DataStore s;
        // Opened directly on the provisioned file without start-up preparation, so the tables are
        // exactly as the first start supplies them.
        s.db.open(QString(), env.databasePath());
        QCOMPARE(columnsOf(s.db, "KFZDATA"),
                 QStringList({"DATUM", "KMSTND", "PREIS", "LITER", "VOLL", "ART", "TEXT", "SERVICE", "TART",
                              "KRART", "ID", "GEFKM", "VERBRAUCH", "ZID", "AKID"}));
        QCOMPARE(columnsOf(s.db, "KFZTERM"),
                 QStringList({"ZID", "STARTDATE", "STARTTIME", "ENDDATE", "ENDTIME", "DESCRIPTION", "WICHTIG",
                              "ERLEDIGT", "STATUS", "ID", "FAHRZEUG", "ERL"}));
        // The other tables: ID first, then exactly the columns the write statements name.
        for (auto t : {schema::Stamm, schema::Vertr, schema::Files, schema::Pers, schema::WV, schema::FB,
                       schema::FBE}) {
            const auto &table = schema::table(t);
            QCOMPARE(columnsOf(s.db, table.name), QStringList{"ID"} + table.insertColumns);
        }
        QVERIFY(!s.db.scalar(schema::tyreTableProbe()).isValid()); // the tyre table comes later
    }

    void tyreTableIsCreatedOnceWithGeneratorAndTrigger()
    {
        TestEnv env;
        DataStore s;
        // Unlike the first test, this provisions and also runs start-up preparation, which is what
        // sets preparedFully and tyreTable in the context.
        env.prepare(s);
        QVERIFY(env.ctx.preparedFully);
        QVERIFY(env.ctx.tyreTable);
        QCOMPARE(columnsOf(s.db, "KFZREIFEN"),
                 QStringList({"ID", "ZID", "DATUM", "HERST", "BEZ", "ART", "ACHSE", "SEITE", "BEMERK", "EALTER",
                              "EZUSTAND", "MONTIERT", "EFELGE", "EDOT"}));
        QCOMPARE(s.db.scalar("select count(*) from rdb$generators where rdb$generator_name = 'GEN_KFZREIFEN_ID'").toInt(), 1);
        QCOMPARE(s.db.scalar("select count(*) from rdb$triggers where rdb$trigger_name = 'TR_FLD'").toInt(), 1);
        QVERIFY(!startup::ensureTyreTable(s.db)); // a second start leaves it alone

        s.qryReifen.append();
        s.qryReifen.setValue("ZID", 7);
        s.qryReifen.setValue("HERST", "Ränder & Söhne");
        s.qryReifen.post();
        // The first posted tyre row reads back ID 1; the umlauts and ampersand check the text
        // survives the round trip unchanged.
        QCOMPARE(s.qryReifen.currentId(), 1);
        QCOMPARE(s.qryReifen.value("HERST").toString(), QStringLiteral("Ränder & Söhne"));
    }

    void insertLearnsIdUpdateWritesAllColumnsDeleteRemoves()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        // Quotes, an umlaut, an emoji, braces and a trailing backslash check that values reach the
        // database and come back unaltered.
        const QString bez = QStringLiteral("Golf \"GTI\" Ölwechsel 🚗 {x}\\");
        const int a = addVehicle(s, "B-XY 12", bez);
        const int b = addVehicle(s, "A-AA 1", "Polo");
        QVERIFY(a > 0 && b > a);
        // After post the set stays on the row just added, vehicle b.
        QCOMPARE(s.qryStamm.value("NUMMER").toString(), QStringLiteral("A-AA 1"));
        s.qryStamm.refresh();
        QCOMPARE(s.qryStamm.rowCount(), 2);
        QCOMPARE(s.qryStamm.value(0, "NUMMER").toString(), QStringLiteral("A-AA 1")); // ordered by plate
        // After refresh re-sorts by plate, vehicle a is found again by its ID rather than by
        // position.
        QVERIFY(s.qryStamm.locate("ID", a));
        QCOMPARE(s.qryStamm.value("BEZ").toString(), bez);

        // Two query objects edit the same row one after the other: the later one's values stand
        // in every column, because an update writes all of them.
        DataSet other(s.db, schema::Stamm, "other");
        other.open();
        QVERIFY(other.locate("ID", a));
        s.qryStamm.setValue("FGSTNR", "WVW123");
        s.qryStamm.post();
        other.setValue("STANDORT", "Garage");
        other.post();
        s.qryStamm.refresh();
        QCOMPARE(s.qryStamm.value("STANDORT").toString(), QStringLiteral("Garage"));
        // Empty, because other read the row before FGSTNR was set and its later update wrote that
        // stale empty value back.
        QCOMPARE(s.qryStamm.value("FGSTNR").toString(), QString());

        s.qryStamm.deleteCurrent();
        // Deleting vehicle a leaves only b of the two rows.
        QCOMPARE(s.db.scalar("select count(*) from kfzdat").toInt(), 1);
    }

    void cancelAndErrorsLeaveTheRowAsItWas()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        addVehicle(s, "K-1", "Eins");
        addVehicle(s, "L-2", "Zwei");
        s.qryStamm.first();
        s.qryStamm.append();
        QCOMPARE(s.qryStamm.rowCount(), 3);
        s.qryStamm.cancel();
        // The pending appended row counted in rowCount (2 to 3) is dropped again by cancel.
        QCOMPARE(s.qryStamm.rowCount(), 2);
        QCOMPARE(s.qryStamm.value("NUMMER").toString(), QStringLiteral("K-1")); // back where it was
        // With L-2 removed and the set refreshed, only K-1 remains, so the final single-row select
        // below can only return K-1.
        s.db.exec("delete from kfzdat where nummer = 'L-2'");
        s.qryStamm.refresh();

        // A plate longer than its column: the database's own text reaches the caller, the row
        // stays in editing and nothing is written.
        s.qryStamm.setValue("NUMMER", "ABCDEFGHIJKLMNOP");
        try {
            s.qryStamm.post();
            QFAIL("post must fail");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("truncation", Qt::CaseInsensitive), qPrintable(e.text()));
        }
        // The failed post leaves the set in Edit, so cancel is still needed to drop the change.
        QCOMPARE(s.qryStamm.state(), DataSet::State::Edit);
        s.qryStamm.cancel();
        QCOMPARE(s.db.scalar("select nummer from kfzdat").toString(), QStringLiteral("K-1"));
    }

    void perVehicleSelectsTakeTheIdAsQuotedLiteral()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        const int id = addVehicle(s, "M-1", "Eins");
        // Rows: i=0 is day 3, km 0, ART t, this vehicle; i=1 is day 2, km 100, ART s, this
        // vehicle; i=2 is day 1, km 200, ART t, vehicle id+1.
        for (int i = 0; i < 3; ++i)
            s.db.exec("insert into kfzdata (datum, kmstnd, art, zid) values (?, ?, ?, ?)",
                      {QDate(2026, 1, 3 - i), 100 * i, i == 1 ? "s" : "t", i == 2 ? id + 1 : id});
        QCOMPARE(schema::costSelect(schema::CostPage::All, id),
                 QStringLiteral("SELECT * FROM kfzdata WHERE zid = '%1' ORDER BY Datum, kmstnd").arg(id));
        s.qryData.setSql(schema::costSelect(schema::CostPage::All, id));
        s.qryData.reopen();
        QCOMPARE(s.qryData.rowCount(), 2);
        // Of the two rows for id, day 2 (km 100) comes before day 3 (km 0).
        QCOMPARE(s.qryData.value(0, "KMSTND").toInt(), 100); // ordered by date
        QCOMPARE(s.db.scalar(QStringLiteral("select count(*) from kfzdata where zid = %1").arg(id)).toInt(), 2);
        s.qryData.setSql(schema::costSelect(schema::CostPage::Fuel, id));
        s.qryData.reopen();
        // The fuel page narrows the same two rows to one.
        QCOMPARE(s.qryData.rowCount(), 1);
    }

    void transactionRollsBackTogether()
    {
        TestEnv env;
        DataStore s;
        env.prepare(s);
        try {
            // When the second insert throws, tx leaves scope without commit, and the count below
            // shows the first insert was undone as well.
            Transaction tx(s.db);
            s.db.exec("insert into kfzwv (zid, text) values (1, 'a')");
            s.db.exec("insert into kfzwv (zid, nosuchcolumn) values (1, 'b')");
            tx.commit();
            QFAIL("must fail");
        } catch (const DbError &) {
        }
        QCOMPARE(s.db.scalar("select count(*) from kfzwv").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
