/*
 * Drives the report page through a shown MainWindow over a provisioned test database, with today
 * fixed by the test platform. A seeded vehicle is used to check the yearly cost table and the
 * value-loss paragraph, and that moving the speed slider rewrites exactly one paragraph. It also
 * checks that committing a new current value stores it and refreshes the report and the master
 * data page. Other tests cover the message for a vehicle without entries and the saved RTF file,
 * which must be plain ASCII and, when LibreOffice is installed, convert back to text holding every
 * report line.
 */
#include "app/mainwindow.h"
#include "costs/reportpage.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

class TestReportPage : public QObject
{
    Q_OBJECT

    // A vehicle bought for 20000 and now worth 15000, with entries in 2014 and 2016 only.
    static int seedVehicle(TestEnv &env)
    {
        // provision runs before this connection opens the database file; the connection closes on
        // return, before MainWindow opens the same file.
        env.provision();
        Database db;
        db.open(QString(), env.databasePath());
        // The number and name hold braces, a backslash and double quotes, which the report text,
        // the default file name and the RTF output are all checked against.
        db.exec("insert into kfzdat (datum, nummer, bez, kpreis, aktpreis, tinh, kme, waehr, fahrer, verantw) "
                "values ('01.01.2014', 'K-{R}1', 'Kombi \\ \"Test\"', 20000, 15000, 50, 0, 0, '0', '0')");
        const int id = db.scalar("select id from kfzdat").toInt();
        // Each row's literals are spliced in as text, and only zid is bound. The rows are two
        // fill-ups in 2014, a service row with NULL reading, quantity and full flag, and one
        // fill-up in 2016, which leaves 2015 without entries.
        const char *rows[] = {"'10.03.2014', 10000, 60, 40, 'ja', 't'", "'20.05.2014', 10600, 63, 45, 'ja', 't'",
                              "'01.06.2014', NULL, 120, NULL, NULL, 's'", "'15.08.2016', 12100, 80, 50, 'ja', 't'"};
        for (const char *row : rows)
            db.exec(QStringLiteral("insert into kfzdata (datum, kmstnd, preis, liter, voll, art, zid) values (%1, ?)")
                        .arg(QLatin1String(row)),
                    {id});
        return id;
    }

    static QStringList paragraphs(const ReportPage *page)
    {
        QStringList out;
        for (const auto &p : page->lastReport().paragraphs)
            out << p.text;
        return out;
    }

private slots:
    void reportFollowsSpeedAndValue()
    {
        TestEnv env;
        env.platform.setToday(QDate(2026, 12, 12));
        const int id = seedVehicle(env);
        DataStore s;
        MainWindow w(env.ctx, s, {});
        w.show();
        ReportPage *page = w.reportPage();
        QCOMPARE(page->valueField()->text(), QStringLiteral("15000"));
        w.pages()->setCurrentWidget(page);
        QVERIFY(page->isVisible());

        const auto &table = page->lastReport().yearTable;
        // Header, 2014, 2015, 2016 and Alle: the empty year 2015 still gets its own row. The loss
        // column of Alle is 20000 - 15000 = 5000, which is 25 % of the purchase price.
        QCOMPARE(table.size(), 5);
        QCOMPARE(table.at(0), QStringList({"Zeit/Jahr", "Kraftstoff", "Sonstiges", "Wertverlust", "Gesamt"}));
        QCOMPARE(table.at(2).first(), QStringLiteral("2015"));
        QCOMPARE(table.at(4).first(), QStringLiteral("Alle"));
        QCOMPARE(table.at(4).at(3), QStringLiteral("5000,00"));
        QStringList before = paragraphs(page);
        QVERIFY(before.contains("Das bedeutet einen Wertverlust von 25,0 %"));
        QVERIFY(page->reportArea()->toPlainText().contains("Das bedeutet einen Wertverlust von 25,0 %"));
        QVERIFY(page->reportArea()->toPlainText().contains("Report für K-{R}1/ Kombi \\ \"Test\""));

        // The slider at 120: only the time-in-car paragraph changes.
        page->speedSlider()->setValue(120);
        // sliderReleased is emitted by hand after setValue, and the paragraphs are then compared
        // pairwise, which needs their count unchanged.
        emit page->speedSlider()->sliderReleased();
        const QStringList after = paragraphs(page);
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (int i = 0; i < after.size(); ++i)
            if (after.at(i) != before.at(i)) {
                ++changed;
                QVERIFY(after.at(i).startsWith("Bei einer angenommenen Durchschnittsgeschwindigkeit von 120 km/h"));
            }
        QCOMPARE(changed, 1);

        // A new current value is stored with the vehicle, without a vehicle change, and reported.
        const int runs = w.vehicleChange().runCount();
        page->valueField()->setText("18000");
        page->commitCurrentValue();
        QCOMPARE(s.db.scalar("select aktpreis from kfzdat where id = ?", {id}).toDouble(), 18000.0);
        QCOMPARE(w.vehicleChange().runCount(), runs);
        QCOMPARE(w.findChild<QLineEdit *>("aktpreis")->text(), QStringLiteral("18000")); // the master data page follows
        // At 18000 the loss is 20000 - 18000 = 2000, or 10 % of the purchase price.
        QVERIFY(paragraphs(page).contains("Das bedeutet einen Wertverlust von 10,0 %"));
        QCOMPARE(page->lastReport().yearTable.last().at(3), QStringLiteral("2000,00"));
        // An empty field does nothing.
        page->valueField()->clear();
        page->commitCurrentValue();
        QCOMPARE(s.db.scalar("select aktpreis from kfzdat where id = ?", {id}).toDouble(), 18000.0);
        // Only digits can be typed.
        page->valueField()->setText("123");
        // Of a, comma, minus and 4 typed after 123, only the 4 is accepted.
        QTest::keyClicks(page->valueField(), "a,-4");
        QCOMPARE(page->valueField()->text(), QStringLiteral("1234"));
    }

    void tooLittleData()
    {
        TestEnv env;
        env.provision();
        {
            Database db;
            db.open(QString(), env.databasePath());
            // This vehicle has no entries; the inner scope closes the connection before MainWindow
            // opens the file.
            db.exec("insert into kfzdat (datum, nummer, bez, fahrer, verantw) values ('01.01.2020', 'A', 'B', '0', '0')");
        }
        DataStore s;
        MainWindow w(env.ctx, s, {});
        w.show();
        w.pages()->setCurrentWidget(w.reportPage());
        QCOMPARE(w.reportPage()->reportArea()->toPlainText().trimmed(),
                 QStringLiteral("Kein Bericht, da nicht ausreichend Daten zur Verfügung stehen."));
    }

    void savedRtfReadsBackInLibreOffice()
    {
        TestEnv env;
        env.platform.setToday(QDate(2026, 12, 12));
        seedVehicle(env);
        DataStore s;
        MainWindow w(env.ctx, s, {});
        w.show();
        ReportPage *page = w.reportPage();
        w.pages()->setCurrentWidget(page);

        // The queued name answers the next save dialog. The platform records that dialog as an
        // event with its title and filter detail, including the default name built from the
        // vehicle number.
        env.platform.queueFileName(env.root() + "bericht"); // no extension: ".rtf" is added
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        const auto &save = env.platform.events().last();
        QCOMPARE(save.text, QStringLiteral("Report speichern unter..."));
        QCOMPARE(save.detail, QStringLiteral("RTF-Datei|*.rtf|Report-K-{R}1.rtf"));
        QFile rtf(env.root() + "bericht.rtf");
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const QByteArray bytes = rtf.readAll();
        QVERIFY(bytes.startsWith("{\\rtf1"));
        for (char c : bytes)
            QVERIFY(uchar(c) < 128); // everything beyond ASCII is escaped

        // Cancelling the dialog writes nothing.
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QCOMPARE(QDir(env.root()).entryList({"*.rtf"}).size(), 1);

        const QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: the RTF read-back is not checked");
        QProcess convert;
        // The environment is copied, then HOME and the UserInstallation profile are pointed into
        // the test root, so the conversion does not touch the account's own profile.
        convert.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        auto envv = convert.processEnvironment();
        envv.insert("HOME", env.root());
        convert.setProcessEnvironment(envv);
        convert.start(office, {"--headless", "--norestore", "-env:UserInstallation=file://" + env.root() + "lo",
                               "--convert-to", "txt:Text (encoded):UTF8", "--outdir", env.root() + "out", rtf.fileName()});
        // The headless conversion writes out/bericht.txt as UTF-8 text and may take up to 180
        // seconds.
        QVERIFY(convert.waitForFinished(180000));
        QFile text(env.root() + "out/bericht.txt");
        QVERIFY2(text.open(QIODevice::ReadOnly), qPrintable(convert.readAllStandardError()));
        QString read = QString::fromUtf8(text.readAll());
        // A byte order mark at the start would otherwise stick to the first line.
        read.remove(QChar(0xFEFF));
        QStringList lines = read.split(QRegularExpression("\r?\n"));
        // LibreOffice widens runs of blanks in its text export; compare the words.
        for (QString &l : lines)
            l = l.simplified();
        QVERIFY2(lines.contains(QStringLiteral("Report für K-{R}1/ Kombi \\ \"Test\"")), qPrintable(read.left(400)));
        // Report paragraphs join their lines with CR LF, and every non-blank line must appear,
        // with whitespace collapsed, among the exported lines.
        for (const auto &p : page->lastReport().paragraphs)
            for (const QString &line : p.text.split("\r\n"))
                if (!line.trimmed().isEmpty())
                    QVERIFY2(lines.contains(line.simplified()), qPrintable(line));
    }
};

QTEST_MAIN(TestReportPage)
#include "test_reportpage_ui.moc"
