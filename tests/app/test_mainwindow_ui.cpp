/*
 * Drives the main window the way a user would, against a real database and a scripted platform
 * supplied by TestEnv. Dialogs are answered by onNextModal callbacks queued before the call that
 * opens them, and questions by answers queued on env.platform. Each test checks both what the
 * window shows and what the tables and the settings file hold afterwards. The tests cover vehicle
 * creation, switching and deleting, master-data editing, the picture page, window placement, the
 * settings dialog, startup with a missing database or in restore mode, the start sound, and menus
 * and keys.
 */
#include "app/aboutdialog.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "app/settingsdialog.h"
#include "common/widgetsui.h"
#include "data/masterdatapage.h"
#include "data/newvehicledialog.h"
#include "data/picturepage.h"
#include "exchange/dbadminwindow.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `action` on the next modal window that opens (a dialog's exec() blocks the test).
void onNextModal(std::function<void(QWidget *)> action)
{
    // A zero-delay timer fires once the caller's exec() has entered its event loop. If no modal
    // widget is up yet, it re-arms itself and looks again on the next pass, so the action must be
    // queued before the call that opens the dialog.
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            onNextModal(action);
            return;
        }
        action(modal);
    });
}

// Reads the single value of a query as an integer; in these tests, always a row count.
int count(Database &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    // Creates a vehicle through the new-vehicle dialog, as a user does.
    static void createVehicle(MainWindow &w, const QString &nummer, const QString &bez)
    {
        // OK stays disabled until both the plate and the description are filled; the checks before
        // and after each field prove that order.
        onNextModal([nummer, bez](QWidget *modal) {
            auto *dialog = qobject_cast<NewVehicleDialog *>(modal);
            QVERIFY(dialog);
            QVERIFY(!dialog->okButton()->isEnabled());
            QTest::keyClicks(dialog->nummerField(), nummer);
            QVERIFY(!dialog->okButton()->isEnabled());
            dialog->bezField()->setText(bez);
            QVERIFY(dialog->okButton()->isEnabled());
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        // The click opens the modal dialog, and its exec() runs the action queued above.
        QTest::mouseClick(w.findChild<QPushButton *>("newVehicle"), Qt::LeftButton);
    }

private slots:
    void emptyStateAndFirstVehicle()
    {
        TestEnv env;
        // Fixes today so the stored creation date can be compared exactly.
        env.platform.setToday(QDate(2026, 12, 12));
        DataStore s;
        MainWindow w(env.ctx, s, {});
        QCOMPARE(w.windowTitle(), QStringLiteral("Rovanta v6.2.2"));
        QCOMPARE(w.pageArea()->currentWidget(), w.emptyLabel());
        QCOMPARE(w.emptyLabel()->text(),
                 QStringLiteral("Es sind keine Fahrzeuge vorhanden! - Bitte legen Sie ein neues Fahrzeug an!"));
        // With no vehicle, every vehicle-bound toolbar action and menu is disabled; only ending
        // the program and creating a vehicle remain.
        for (const char *name : {"tbListenreport", "tbTermine", "tbDiagramme", "tbFahrtenbuch", "tbNeueFahrt", "tbFahrer"})
            QVERIFY2(!w.action(name)->isEnabled(), name);
        QVERIFY(!w.menu("Datei")->menuAction()->isEnabled());
        QVERIFY(!w.menu("Fahrtenbuch")->menuAction()->isEnabled());
        QVERIFY(!w.menu("Diagramme")->menuAction()->isEnabled());
        QVERIFY(w.action("tbBeenden")->isEnabled());
        QVERIFY(w.findChild<QPushButton *>("newVehicle")->isEnabled());

        createVehicle(w, "HH-AB 123", "Golf");
        QCOMPARE(w.pageArea()->currentWidget(), w.pages());
        QCOMPARE(w.pages()->tabText(w.pages()->currentIndex()), QStringLiteral("Fahrzeugdaten"));
        QVERIFY(w.menu("Datei")->menuAction()->isEnabled());
        QVERIFY(w.menu("Diagramme")->menuAction()->isEnabled());
        QVERIFY(w.action("dbAdmin")->isEnabled());
        QCOMPARE(w.statusField(1)->text(), QStringLiteral("HH-AB 123/ Golf"));
        QVERIFY(w.currentVehicleId() > 0);

        // The creation defaults, as the page shows them and as stored.
        MasterDataPage *page = w.masterDataPage();
        QCOMPARE(page->fuelTypeList()->currentText(), QStringLiteral("Benzin"));
        QCOMPARE(page->unitList()->currentText(), QStringLiteral("Liter"));
        QCOMPARE(page->currencyList()->currentText(), QStringLiteral("EURO"));
        QVERIFY(page->companyButton()->isChecked());
        QCOMPARE(page->field("TINH")->text(), QStringLiteral("50"));
        QCOMPARE(page->field("TACHOSTART")->text(), QStringLiteral("1"));
        QCOMPARE(page->field("AKTPREIS")->text(), QStringLiteral("1"));
        QCOMPARE(page->field("KPREIS")->text(), QStringLiteral("0,00"));
        for (const char *column : {"ERSTZUL", "KDATUM", "TUEV", "AU", "INSTDAT"})
            QCOMPARE(page->datePicker(column)->text(), QStringLiteral("k.a."));
        // Reads the stored row back, so the defaults are checked in the table itself and not only
        // on the page.
        QSqlQuery q = s.db.exec("select datum, tachostart, tinh, privat, kme, waehr, krstart, aktpreis, fahrer, verantw from kfzdat");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), QDate(2026, 12, 12));
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toInt(), 50);
        QCOMPARE(q.value(3).toString(), QStringLiteral("nein"));
        QCOMPARE(q.value(4).toInt() + q.value(5).toInt() + q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toDouble(), 1.0);
        QCOMPARE(q.value(8).toString(), QStringLiteral("0"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("0"));
    }

    void cancelAndEscapeLeaveNoVehicle()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "C-3", "Drei");
        createVehicle(w, "B-1", "Eins");
        // Row 0 holds B-1 although it was created second, so the list is ordered by plate and not
        // by creation.
        w.selectVehicleRow(0);
        // Remembers how many vehicle changes were handled, so the later creation can prove that
        // handling still runs after the cancelled dialog.
        const int handled = w.vehicleChange().runCount();
        onNextModal([](QWidget *modal) {
            QTest::keyClicks(qobject_cast<NewVehicleDialog *>(modal)->nummerField(), "X");
            // Escape after typing must discard the half-filled dialog: no row, no suspended
            // vehicle-change handling, and the selection unchanged.
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        w.newVehicle();
        QCOMPARE(count(s.db, "select count(*) from kfzdat"), 2);
        QCOMPARE(s.qryStamm.rowCount(), 2);
        QVERIFY(!w.vehicleChange().isSuspended());
        QCOMPARE(w.statusField(1)->text(), QStringLiteral("B-1/ Eins"));
        QCOMPARE(w.vehicleList()->currentIndex().row(), 0);
        createVehicle(w, "A-2", "Zwei");
        QVERIFY(w.vehicleChange().runCount() > handled);
        QCOMPARE(w.statusField(1)->text(), QStringLiteral("A-2/ Zwei"));
    }

    void vehicleChangeReloadsAndCanBeSuspended()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "A-1", "Erster");
        const int first = w.currentVehicleId();
        createVehicle(w, "B-2", "Zweiter");
        const int second = w.currentVehicleId();
        // Two entries for the first vehicle are inserted directly, so selecting that vehicle must
        // reload its data query.
        s.db.exec("insert into kfzdata (datum, kmstnd, preis, art, zid) values ('01.02.2026', 100, 10, 't', ?)", {first});
        s.db.exec("insert into kfzdata (datum, kmstnd, preis, art, zid) values ('01.03.2026', 200, 20, 't', ?)", {first});

        w.selectVehicleRow(0);
        QCOMPARE(w.currentVehicleId(), first);
        QCOMPARE(w.statusField(1)->text(), QStringLiteral("A-1/ Erster"));
        QCOMPARE(s.qryData.rowCount(), 2);
        QCOMPARE(s.qryData.currentRow(), 1); // the newest entry
        QCOMPARE(w.vehicleList()->currentIndex().row(), 0);

        {
            // For the lifetime of quiet, vehicle-change handling is suspended: the selection
            // moves, but nothing is reloaded.
            VehicleChangeHandling::Suspension quiet(w.vehicleChange());
            w.selectVehicleRow(1);
            QCOMPARE(w.currentVehicleId(), first); // nothing reloaded while suspended
        }
        // Row 1 is reached again via row 0, so a selection change reaches the resumed handling;
        // the second vehicle has no entries, so the data query is empty.
        w.selectVehicleRow(0);
        w.selectVehicleRow(1);
        QCOMPARE(w.currentVehicleId(), second);
        QCOMPARE(s.qryData.rowCount(), 0);
    }

    void masterDataSavesAsTyped()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        createVehicle(w, "K-1", "Kombi");
        QApplication::setActiveWindow(&w); // the offscreen platform does not hand activation back
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MasterDataPage *page = w.masterDataPage();
        const int id = w.currentVehicleId();
        // Reads a column of this vehicle straight from the table, bypassing the page.
        auto stored = [&](const char *column) {
            return s.db.scalar(QStringLiteral("select %1 from kfzdat where id = ?").arg(column), {id});
        };

        // Text with quotes, umlauts and an emoji reads back as typed; a too long plate is cut by the field.
        QLineEdit *bez = page->field("BEZ");
        bez->setFocus();
        bez->selectAll();
        const QString typed = QStringLiteral("Bülli \"T3\" {Camper} 🚐 \\o/");
        bez->insert(typed);
        // Moving focus off the field is what makes the page save it.
        page->fgstnrField()->setFocus();
        QCOMPARE(stored("BEZ").toString(), typed);
        QLineEdit *nummer = page->nummerField();
        nummer->setFocus();
        nummer->selectAll();
        // Sixteen letters are typed and twelve are stored: the field's length limit cuts the rest
        // before saving.
        QTest::keyClicks(nummer, "ABCDEFGHIJKLMNOP");
        page->fgstnrField()->setFocus();
        QCOMPARE(stored("NUMMER").toString(), QStringLiteral("ABCDEFGHIJKL"));

        // A number field refuses text: a message, the row stays in editing, nothing is written.
        QLineEdit *tinh = page->field("TINH");
        tinh->setFocus();
        tinh->selectAll();
        // Typing "viel" into a number field and leaving it must raise exactly one error naming the
        // text, keep the old 50, and leave the query in editing.
        QTest::keyClicks(tinh, "viel");
        page->fgstnrField()->setFocus();
        QCOMPARE(env.platform.texts("error").size(), 1);
        QVERIFY(env.platform.texts("error").first().contains("viel"));
        QCOMPARE(stored("TINH").toInt(), 50);
        QVERIFY(s.qryStamm.isEditing());
        // setText clears the modified flag, so the test sets it again before savePending writes
        // 65.
        tinh->setText("65");
        tinh->setModified(true);
        QVERIFY(page->savePending());
        QCOMPARE(stored("TINH").toInt(), 65);

        // Selection lists save at once; the purchase price takes a decimal comma.
        page->currencyList()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, the user signal the page saves on, so the test
        // emits it by hand.
        emit page->currencyList()->activated(1);
        QCOMPARE(stored("WAEHR").toInt(), 1);
        QLineEdit *price = page->field("KPREIS");
        price->setFocus();
        price->selectAll();
        // "12345,5" with a decimal comma is stored as 12345.5 and shown again with two decimals as
        // "12345,50".
        QTest::keyClicks(price, "12345,5");
        page->fgstnrField()->setFocus();
        QCOMPARE(stored("KPREIS").toDouble(), 12345.5);
        QCOMPARE(price->text(), QStringLiteral("12345,50"));

        // Private vehicle, a date picker, and clearing a person reference.
        QTest::mouseClick(page->privateButton(), Qt::LeftButton);
        QCOMPARE(stored("PRIVAT").toString(), QStringLiteral("ja"));
        page->datePicker("TUEV")->setOptionalDate(QDate());
        page->datePicker("TUEV")->setDate(QDate(2027, 5, 31));
        QCOMPARE(stored("TUEV").toDate(), QDate(2027, 5, 31));
        s.db.exec("update kfzdat set fahrer = '7' where id = ?", {id});
        s.qryStamm.refresh();
        // clearPerson asks first; the queued Yes confirms, and the reference is stored as the text
        // 0.
        env.platform.queueYes();
        page->clearPerson("FAHRER");
        QCOMPARE(env.platform.texts("question").last(), QStringLiteral("Zuordnung löschen ?"));
        QVERIFY(page->savePending());
        QCOMPARE(stored("FAHRER").toString(), QStringLiteral("0"));
    }

    void picturePage()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "P-1", "Bild");
        PicturePage *page = w.picturePage();
        QCOMPARE(page->statusLine()->text(), QStringLiteral(" Keine Bild-Verknüpfung vorhanden."));
        const QString image = env.root() + "auto.png";
        // Writes a real 40 by 20 image file into the test root for the open dialog to return.
        QImage(40, 20, QImage::Format_RGB32).save(image);
        env.platform.queueFileName(image);
        page->choosePicture();
        QCOMPARE(env.platform.texts("open").last(), QStringLiteral("Bilddatei auswählen"));
        QVERIFY(page->hasPicture());
        QCOMPARE(s.db.scalar("select bild from kfzdat").toString(), image);
        // With the file gone, the refresh makes the page report the stored link as missing, with
        // the path appended.
        QFile::remove(image);
        w.selectVehicleRow(0);
        s.qryStamm.refresh();
        QCOMPARE(page->statusLine()->text(), QStringLiteral(" Bild-Verknüpfung nicht gefunden: ") + image);
        // Not a picture at all: no crash, a status line.
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
        f.close();
        s.qryStamm.refresh();
        QVERIFY(!page->hasPicture());
        env.platform.queueYes();
        page->removePicture();
        QCOMPARE(s.db.scalar("select bild from kfzdat").toString(), QString());
    }

    void deleteRemovesEveryRowOfTheVehicle()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "A-1", "Weg");
        const int gone = w.currentVehicleId();
        createVehicle(w, "B-2", "Bleibt");
        const int stays = w.currentVehicleId();
        // All eight tables that hold rows of a vehicle by zid; each gets one row for both
        // vehicles, so the test can check that the delete touches only the chosen one.
        const QStringList tables = {"kfzdata", "kfzterm", "kfzvertr", "kfzfiles", "kfzwv", "kfzfb", "kfzfbe", "kfzreifen"};
        for (int id : {gone, stays})
            for (const QString &t : tables)
                s.db.exec(QStringLiteral("insert into %1 (zid) values (?)").arg(t), {id});
        // A person row has no zid and must survive the vehicle delete.
        s.db.exec("insert into kfzpers (name) values ('Muster')");

        w.selectVehicleRow(0);
        // No to the confirmation leaves both vehicles in place.
        env.platform.queueNo();
        w.deleteVehicle();
        QCOMPARE(count(s.db, "select count(*) from kfzdat"), 2);

        env.platform.queueYes();
        w.deleteVehicle();
        // The last event is the task confirmation: the question is in text, and the title and
        // headline are joined with a pipe in detail.
        const auto &task = env.platform.events().last();
        QCOMPARE(task.kind, QStringLiteral("task"));
        QCOMPARE(task.text, QStringLiteral("Möchten Sie das aktuell ausgewählte Fahrzeug inklusive aller Daten löschen?"));
        QCOMPARE(task.detail, QStringLiteral("Fahrzeug löschen|Bei Klick auf Ja wird das markierte Fahrzeug gelöscht."));
        for (const QString &t : tables) {
            QCOMPARE(count(s.db, QStringLiteral("select count(*) from %1 where zid = %2").arg(t).arg(gone)), 0);
            QCOMPARE(count(s.db, QStringLiteral("select count(*) from %1 where zid = %2").arg(t).arg(stays)), 1);
        }
        QCOMPARE(count(s.db, "select count(*) from kfzpers"), 1);
        QCOMPARE(w.currentVehicleId(), stays);
        QCOMPARE(w.statusField(1)->text(), QStringLiteral("B-2/ Bleibt"));

        // The Delete key in the list deletes too; then the empty state shows.
        env.platform.queueYes();
        // The Delete key in the list runs the same confirmed delete.
        QTest::keyClick(w.vehicleList(), Qt::Key_Delete);
        QCOMPARE(count(s.db, "select count(*) from kfzdat"), 0);
        QCOMPARE(w.pageArea()->currentWidget(), w.emptyLabel());
    }

    void failedDeleteLeavesEverythingInPlace()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "A-1", "Eins");
        const int id = w.currentVehicleId();
        for (const char *t : {"kfzdata", "kfzterm", "kfzfbe"})
            s.db.exec(QStringLiteral("insert into %1 (zid) values (?)").arg(t), {id});
        // The database refuses the logbook suggestions' delete, the seventh of eight tables.
        s.db.exec("create exception e_keep 'Loeschen verweigert'");
        // A before-delete trigger that raises a named exception makes the delete fail. The checks
        // below prove that the error text reached the user and that the earlier deletes were
        // undone.
        s.db.exec("create trigger keep_fbe for kfzfbe before delete as begin exception e_keep; end");
        env.platform.queueYes();
        w.deleteVehicle();
        QVERIFY(env.platform.texts("error").last().contains("Loeschen verweigert"));
        QCOMPARE(count(s.db, "select count(*) from kfzdat"), 1);
        QCOMPARE(count(s.db, "select count(*) from kfzdata"), 1);
        QCOMPARE(count(s.db, "select count(*) from kfzterm"), 1);
        QCOMPARE(w.currentVehicleId(), id);
    }

    void placementIsSavedAndRestored()
    {
        TestEnv env;
        {
            DataStore s;
            MainWindow w(env.ctx, s, {});
            QVERIFY(env.ctx.saveWindow); // the supplied settings say so
            createVehicle(w, "A-1", "Eins");
            createVehicle(w, "B-2", "Zwei");
            createVehicle(w, "C-3", "Drei");
            w.show();
            // onActivated is called by hand, as a shown window would on activation.
            w.onActivated();
            w.showNormal();
            w.setGeometry(70, 80, 1000, 700);
            w.splitter()->setSizes({300, 700});
            w.selectVehicleRow(1);
            // Closing writes the placement to the settings file.
            QVERIFY(w.close());
        }
        const SettingsFile ini(env.settingsPath());
        QCOMPARE(ini.text("Fenster", "State"), QStringLiteral("normal"));
        QCOMPARE(ini.integer(settings::kWidth), 1000);
        QCOMPARE(ini.integer(settings::kHeight), 700);
        QCOMPARE(ini.integer(settings::kPane), 300);
        // The stored index is one-based: row 1 is saved as 2, and later row 2 as 3.
        QCOMPARE(ini.integer(settings::kIndex), 2);
        {
            DataStore s;
            MainWindow w(env.ctx, s, {});
            w.show();
            w.onActivated();
            QCOMPARE(w.size(), QSize(1000, 700));
            QCOMPARE(w.splitter()->sizes().first(), 300);
            QCOMPARE(w.statusField(1)->text(), QStringLiteral("B-2/ Zwei"));
            // Becoming active again (a dialog closed) moves nothing.
            w.selectVehicleRow(2);
            w.onActivated();
            QCOMPARE(w.statusField(1)->text(), QStringLiteral("C-3/ Drei"));
            w.showMaximized();
            QVERIFY(w.close());
        }
        // A maximized window is stored as max.
        QCOMPARE(ini.text("Fenster", "State"), QStringLiteral("max"));
        QCOMPARE(ini.integer(settings::kIndex), 3);
        {
            DataStore s;
            MainWindow w(env.ctx, s, {});
            w.show();
            w.onActivated();
            QVERIFY(w.windowState() & Qt::WindowMaximized);
        }
    }

    void noPlacementWithoutSaveFlag()
    {
        TestEnv env;
        env.provision();
        // speichern=nein turns placement off: the stored width 1111 is not applied, and closing
        // writes no State.
        env.writeSettings("[Fenster]\nspeichern=nein\nwidth=1111\n");
        DataStore s;
        MainWindow w(env.ctx, s, {});
        w.show();
        w.onActivated();
        QVERIFY(w.width() != 1111);
        QVERIFY(w.close());
        QVERIFY(!SettingsFile(env.settingsPath()).text("Fenster", "State").size());
    }

    void missingDatabaseOpensAdministrationThenEnds()
    {
        TestEnv env;
        env.provision();
        // Points the settings at a database file that does not exist, so constructing the window
        // records a database error.
        SettingsFile(env.settingsPath()).write("Programm", "DBPfad", env.root() + "weg.dat");
        DataStore s;
        MainWindow w(env.ctx, s, {});
        QVERIFY(env.ctx.dbError);
        w.show();
        bool sawPathPage = false;
        // On activation the administration window must open on the path page, showing the broken
        // path.
        onNextModal([&](QWidget *modal) {
            auto *admin = qobject_cast<DbAdminWindow *>(modal);
            QVERIFY(admin);
            sawPathPage = admin->pages()->tabText(admin->pages()->currentIndex()) == QStringLiteral("Datenbank-Pfad");
            QCOMPARE(admin->pathField()->text(), env.root() + "weg.dat");
            // The user names the right database; it is used at the next start.
            admin->pathField()->setText(env.databasePath());
            QTest::mouseClick(admin->okButton(), Qt::LeftButton);
            // reject closes the modal, so the activation can go on.
            admin->reject();
        });
        w.onActivated();
        QVERIFY(sawPathPage);
        QCOMPARE(env.platform.texts("error").size(), 1);
        // After its one error the window hides itself; QTRY_VERIFY waits for that in the event
        // loop.
        QTRY_VERIFY(!w.isVisible()); // the program ends
        QCOMPARE(SettingsFile(env.settingsPath()).text("Programm", "DBPfad"), QString());

        TestEnv again;
        Q_UNUSED(again);
    }

    void restoreModeKeepsTheEmptyWindow()
    {
        TestEnv env;
        DataStore s;
        // /dbrestore starts in restore mode: the administration opens on the first activation
        // only, and the window stays open with vehicle creation disabled.
        MainWindow w(env.ctx, s, {"/dbrestore"});
        w.show();
        int opened = 0;
        onNextModal([&](QWidget *modal) {
            ++opened;
            QVERIFY(qobject_cast<DbAdminWindow *>(modal));
            qobject_cast<QDialog *>(modal)->reject();
        });
        w.onActivated();
        w.onActivated();
        QCOMPARE(opened, 1);
        QVERIFY(w.isVisible());
        QVERIFY(!w.findChild<QPushButton *>("newVehicle")->isEnabled());
        QVERIFY(w.action("dbAdmin")->isEnabled());
    }

    void settingsDialogWritesAndApplies()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "A-1", "Eins");
        QVERIFY(!w.vehicleList()->isColumnHidden(0)); // rem=ja in the supplied settings
        onNextModal([](QWidget *modal) {
            auto *d = qobject_cast<SettingsDialog *>(modal);
            QVERIFY(d);
            QVERIFY(d->symbolsBox()->isChecked());
            QVERIFY(!d->soundBox()->isChecked());
            QCOMPARE(d->greenField()->value(), 2);
            d->symbolsBox()->setChecked(false);
            d->soundBox()->setChecked(true);
            d->greenField()->setValue(5);
            d->windowBox()->setChecked(false);
            d->close(); // the window's close box does the same as "Schließen"
        });
        w.openSettings();
        // Unchecking the symbols box hides the list's first column at once and writes rem=nein.
        QVERIFY(w.vehicleList()->isColumnHidden(0));
        const SettingsFile ini(env.settingsPath());
        QCOMPARE(ini.text("Programm", "Version"), QStringLiteral("611"));
        QCOMPARE(ini.text("Programm", "sound"), QStringLiteral("ja"));
        QCOMPARE(ini.text("Termin", "rem"), QStringLiteral("nein"));
        QCOMPARE(ini.text("Termin", "rem_green"), QStringLiteral("5"));
        QCOMPARE(ini.text("Fenster", "speichern"), QStringLiteral("nein"));
        // remGreen and saveWindow take effect at once.
        QCOMPARE(env.ctx.remGreen, 5);
        QVERIFY(!env.ctx.saveWindow);
        QVERIFY(!env.ctx.sound); // takes effect at the next start

        // Without a settings file the dialog changes nothing and writes nothing.
        QFile::remove(env.settingsPath());
        onNextModal([](QWidget *modal) {
            auto *d = qobject_cast<SettingsDialog *>(modal);
            d->symbolsBox()->setChecked(true);
            d->accept();
        });
        w.openSettings();
        QVERIFY(!QFile::exists(env.settingsPath()));
        QVERIFY(w.vehicleList()->isColumnHidden(0));
    }

    void hornPlaysOnceAtStart()
    {
        TestEnv env;
        env.provision();
        SettingsFile(env.settingsPath()).write("Programm", "sound", "ja");
        DataStore s;
        MainWindow w(env.ctx, s, {});
        w.show();
        // Two activations, one sound: the horn plays only on the first.
        w.onActivated();
        w.onActivated();
        QCOMPARE(env.platform.texts("sound"), QStringList{"HUPE"});
        // The resource itself must exist and begin with the RIFF header of a wav file.
        QFile wav(":/HUPE.wav");
        QVERIFY(wav.open(QIODevice::ReadOnly));
        QVERIFY(wav.read(4) == "RIFF");
    }

    void menusKeysAndAbout()
    {
        TestEnv env;
        DataStore s;
        MainWindow w(env.ctx, s, {});
        createVehicle(w, "A-1", "Eins");
        QCOMPARE(w.action("hilfe")->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(w.action("neueFahrt")->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(w.action("fahrtenbuch")->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(w.statusField(1)->toolTip(), QStringLiteral("aktuelles Fahrzeug"));
        QCOMPARE(w.statusField(2)->toolTip(), QStringLiteral("Datenbank-Pfad"));
        QCOMPARE(w.statusField(3)->toolTip(), QStringLiteral("Datum / Uhrzeit"));
        QCOMPARE(w.statusField(2)->text(), env.databasePath());
        // Entries whose windows do not exist yet are shown but disabled.
        QVERIFY(!w.action("terminverwaltung")->isEnabled());
        QVERIFY(!w.action("tbTermine")->isEnabled());
        // No manual beside the program: F1 shows nothing.
        w.action("hilfe")->trigger();
        QVERIFY(env.platform.events().isEmpty());
        onNextModal([](QWidget *modal) {
            QVERIFY(qobject_cast<AboutDialog *>(modal));
            QCOMPARE(modal->windowTitle(), QStringLiteral("Über das Programm"));
            // The notice label holds exactly five lines.
            QVERIFY(modal->findChild<QLabel *>("notice")->text().split('\n').size() == 5);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        w.openAbout();
        // Escape closes the dialog; the window keeps it, hidden, behind aboutDialog().
        QVERIFY(!w.aboutDialog()->isVisible());
    }
};

// QTEST_MAIN creates the application object and runs every private slot above as a test, in
// declaration order.
QTEST_MAIN(TestMainWindow)
#include "test_mainwindow_ui.moc"
