/*
 * Runs the program's startup through TestEnv::prepare on a fresh DataStore and checks what it
 * leaves behind: the flags in env.ctx, which queries are open, and the error texts recorded by
 * env.platform. Each test makes its own TestEnv, and usually calls provision before changing the
 * settings file, the arguments or the data folder. writeFile creates any missing parent folders
 * first. Startup reads the settings file "rov6_test.ini" and opens or creates "rov6_test.dat" in
 * the data folder.
 */
#include "app/settings.h"
#include "data/datastore.h"
#include "data/startup.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void firstStartSuppliesFolderDatabaseAndSettings()
    {
        TestEnv env;
        // Before prepare, nothing exists, so this exercises the first-start path that creates the
        // folder, the database and the settings.
        QVERIFY(!QFileInfo::exists(env.dataFolder()));
        QVERIFY(env.dataFolder().endsWith("/velmora/Rovanta_v6/"));
        DataStore s;
        env.prepare(s);
        QVERIFY(QFileInfo(env.dataFolder() + "rov6_test.dat").isFile());
        QVERIFY(QFileInfo(env.dataFolder() + "rov6_test.ini").isFile());
        // No ".neu" file may be left over once the database is in place.
        QVERIFY(!QFileInfo::exists(env.dataFolder() + "rov6_test.dat.neu"));
        QVERIFY(env.ctx.preparedFully);
        QVERIFY(!env.ctx.dbError && !env.ctx.restore && !env.ctx.mobile);
        QVERIFY(s.db.isOpen() && s.qryStamm.isOpen() && s.qryPers.isOpen() && s.qryReifen.isOpen());
        // The supplied settings are read: symbols shown, window restored, no sound.
        QVERIFY(env.ctx.remVisible && env.ctx.saveWindow && !env.ctx.sound);
        // A clean first start records no events at all.
        QCOMPARE(env.platform.events().size(), 0);
    }

    void restoreSwitch_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("restore");
        // The switch is matched case-insensitively and only as the first argument. Restore mode
        // opens neither the database nor the queries.
        QTest::newRow("upper") << QStringList{"/DBRESTORE"} << true;
        QTest::newRow("lower") << QStringList{"/dbrestore"} << true;
        QTest::newRow("second argument") << QStringList{"x", "/DBRESTORE"} << false;
        QTest::newRow("other") << QStringList{"/foo"} << false;
    }
    void restoreSwitch()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, restore);
        TestEnv env;
        DataStore s;
        env.prepare(s, args);
        QCOMPARE(env.ctx.restore, restore);
        QCOMPARE(s.db.isOpen(), !restore);
        QCOMPARE(s.qryStamm.isOpen(), !restore);
    }

    void missingDatabaseFileShowsTheMessageOnce()
    {
        TestEnv env;
        env.provision();
        // A missing database file shows the connection error exactly once and does not force the
        // program to quit.
        SettingsFile(env.settingsPath()).write("Programm", "DBPfad", env.root() + "gibtsnicht.dat");
        DataStore s;
        env.prepare(s);
        QVERIFY(env.ctx.dbError);
        QVERIFY(!env.ctx.mustQuit);
        QVERIFY(!s.db.isOpen());
        QCOMPARE(env.platform.texts("error"), QStringList{startup::kConnectionError});
    }

    void dbPfadOpensThatFileAndLocalhostIsLocal()
    {
        TestEnv env;
        env.provision();
        const QString other = env.root() + "anders.fdb";
        // The copy gets a row of its own, so reading "X-1" proves that this file was opened. The
        // block closes the extra connection before prepare.
        QVERIFY(QFile::copy(env.databasePath(), other));
        {
            Database db;
            db.open(QString(), other);
            db.exec("insert into kfzdat (datum, nummer, bez) values (current_date, 'X-1', 'Andere')");
        }
        const SettingsFile ini(env.settingsPath());
        ini.write("Programm", "DBPfad", other);
        ini.write("Programm", "server", "localhost");
        DataStore s;
        env.prepare(s);
        QVERIFY(env.ctx.preparedFully);
        // "localhost" is stored as an empty server, meaning a local open.
        QCOMPARE(env.ctx.server, QString());
        QCOMPARE(s.db.path(), other);
        QCOMPARE(s.qryStamm.value("NUMMER").toString(), QStringLiteral("X-1"));
    }

    void notAFirebirdDatabaseEndsTheProgram()
    {
        TestEnv env;
        env.provision();
        const QString bogus = env.root() + "kaputt.dat";
        // A file of 20000 'x' bytes is not a database. Startup reports the engine's own text and
        // then the connection error, must quit, and leaves the file unchanged.
        writeFile(bogus, QByteArray(20000, 'x'));
        SettingsFile(env.settingsPath()).write("Programm", "DBPfad", bogus);
        DataStore s;
        env.prepare(s);
        QVERIFY(env.ctx.dbError);
        QVERIFY(env.ctx.mustQuit);
        const QStringList errors = env.platform.texts("error");
        QCOMPARE(errors.size(), 2);
        QVERIFY(!errors.first().isEmpty() && errors.first() != startup::kConnectionError);
        QCOMPARE(errors.last(), startup::kConnectionError);
        QCOMPARE(QFile(bogus).size(), 20000); // untouched
    }

    void unreachableServerIsAConnectionError()
    {
        TestEnv env;
        env.provision();
        const SettingsFile ini(env.settingsPath());
        // "host/port" form pointing at a port where nothing listens.
        ini.write("Programm", "server", "127.0.0.1/3999"); // nothing listens there
        DataStore s;
        env.prepare(s);
        QVERIFY(env.ctx.mustQuit);
        QCOMPARE(env.platform.texts("error").last(), startup::kConnectionError);
    }

    void mobileMode_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("mobile");
        // Only the exact lowercase "ja" turns on mobile mode, which puts the data folder in the
        // program folder. "/DBRESTORE" keeps the database out of this test.
        QTest::newRow("ja") << QByteArray("[Programm]\nmobil=ja\n") << true;
        QTest::newRow("JA") << QByteArray("[Programm]\nmobil=JA\n") << false;
        QTest::newRow("no file") << QByteArray() << false;
    }
    void mobileMode()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, mobile);
        TestEnv env;
        // Clearing the data folder lets startup choose it.
        env.ctx.dataFolder.clear();
        if (!ini.isEmpty())
            writeFile(env.ctx.programFolder + "rov6_test.ini", ini);
        DataStore s;
        env.prepare(s, {"/DBRESTORE"});
        QCOMPARE(env.ctx.mobile, mobile);
        QCOMPARE(env.ctx.dataFolder, mobile ? env.ctx.programFolder : startup::defaultDataFolder());
    }

    void dataFolderThatCannotBeCreated()
    {
        TestEnv env;
        // A plain file in the path makes creating the data folder fail. That failure produces the
        // folder message followed by the connection error.
        writeFile(env.root() + "blocker", "a file, not a folder");
        env.ctx.dataFolder = env.root() + "blocker/velmora/Rovanta_v6/";
        DataStore s;
        env.prepare(s);
        const QStringList errors = env.platform.texts("error");
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors.first().startsWith("Der Datenordner"));
        QCOMPARE(errors.last(), startup::kConnectionError);
        QVERIFY(env.ctx.dbError);
    }

    void garbageSettingsReadAsDefaults()
    {
        TestEnv env;
        env.provision();
        // The settings have a BOM and a line before any section, "JA" instead of "ja", and
        // non-numeric reminder values. Startup still succeeds and yields 2, 0 and 1 for green, red
        // and yellow.
        env.writeSettings("\xEF\xBB\xBF" "rubbish\n[TERMIN]\nREM=JA\nrem_green=viel\nrem_red=x3\n[fenster]\nspeichern=ja\n");
        DataStore s;
        env.prepare(s);
        QVERIFY(env.ctx.preparedFully);
        QVERIFY(!env.ctx.remVisible); // "JA" is not "ja"
        QCOMPARE(env.ctx.remGreen, 2);
        QCOMPARE(env.ctx.remRed, 0);
        QCOMPARE(env.ctx.remYellow, 1);
        QVERIFY(env.ctx.saveWindow);
    }

    void missingSettingsFileUsesDefaults()
    {
        TestEnv env;
        env.provision();
        // Without a settings file, all three options are off and the default database path is
        // used.
        QFile::remove(env.settingsPath());
        DataStore s;
        env.prepare(s);
        QVERIFY(env.ctx.preparedFully);
        QVERIFY(!env.ctx.remVisible && !env.ctx.saveWindow && !env.ctx.sound);
        QCOMPARE(s.db.path(), env.databasePath());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
