#include "app/mainwindow.h"
#include "app/topleiste.h"
#include "costs/costspage.h"
#include "costs/fueldialog.h"
#include "costs/fuelgeneratorwindow.h"
#include "costs/othercostdialog.h"
#include "costs/summarypanel.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using schema::CostPage;

namespace {

// Runs `action` on the next modal window that opens (a dialog's exec() blocks the test). Gives
// up after two seconds or at the end of the test, so that a dialog that never opens cannot catch
// a later test's dialog.
int g_testRun = 0; // a waiting action belongs to the test that queued it

void onNextModal(std::function<void(QWidget *)> action, int tries = 200, int run = -1)
{
    if (run < 0)
        run = g_testRun;
    QTimer::singleShot(10, [action, tries, run] {
        if (run != g_testRun)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (tries > 0)
                onNextModal(action, tries - 1, run);
            return;
        }
        action(modal);
    });
}

// Closes a modal window when the code that drives it ends early (a failed check), so that a
// failing test does not wait forever in the dialog's event loop.
struct CloseWhenDone {
    QWidget *modal;
    ~CloseWhenDone()
    {
        if (auto *d = qobject_cast<QDialog *>(modal); d && d->isVisible())
            d->reject();
    }
};

// One main window on a fresh database, today being 01.06.2026.
struct World {
    TestEnv env;
    DataStore s;
    std::unique_ptr<MainWindow> w;
    World()
    {
        env.platform.setToday(QDate(2026, 6, 1));
        w = std::make_unique<MainWindow>(env.ctx, s, QStringList{});
    }
    CostsPage &page() const { return *w->costsPage(); }
    FuelDialog &fuel() const { return *page().fuelDialog(); }
    OtherCostDialog &other() const { return *page().otherCostDialog(); }

    // A vehicle as the list shows it, selected.
    int addVehicle(const QString &nummer, int tank = 50)
    {
        s.db.exec("insert into kfzdat (datum, nummer, bez, tinh) values (?, ?, ?, ?)",
                  {QDate(2026, 1, 1), nummer, "Golf", tank});
        const int id = s.db.scalar("select max(id) from kfzdat").toInt();
        s.qryStamm.refresh();
        s.qryStamm.locate("ID", id);
        return id;
    }
    int addEntry(int zid, const QDate &date, int km, double price, const QVariant &liters, const QString &voll,
                 const QString &art = "t", const QString &text = QString())
    {
        s.db.exec("insert into kfzdata (zid, datum, kmstnd, preis, liter, voll, art, text) values (?, ?, ?, ?, ?, ?, ?, ?)",
                  {zid, date, km, price, liters, voll, art, text.isEmpty() ? QVariant() : QVariant(text)});
        return s.db.scalar("select max(id) from kfzdata").toInt();
    }
    // Shows the vehicle's entries again as after selecting it.
    void reselect() { s.qryStamm.refresh(); }

    QString cell(CostPage p, int row, int column) const
    {
        QAbstractItemModel *m = page().grid(p)->model();
        return m->data(m->index(row, column)).toString();
    }
    int rows(CostPage p) const { return page().grid(p)->model()->rowCount(); }
    QString figure(SummaryPanel::Figure f) const { return w->summaryPanel()->text(f); }
    QString stored(int id, const char *columns)
    {
        QSqlQuery q = s.db.exec(QStringLiteral("select %1 from kfzdata where id = ?").arg(QLatin1String(columns)), {id});
        if (!q.next())
            return "gone";
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return values.join(" / ");
    }
    int count(const QString &sql) { return s.db.scalar(sql).toInt(); }

    // A fill-up entered through F3 as a user does: date, reading, price, quantity, full or not.
    void enterFillUp(const QDate &date, const QString &km, const QString &price, const QString &liters, bool full)
    {
        onNextModal([=](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<FuelDialog *>(modal);
            QVERIFY(d);
            d->dateField()->setDate(date);
            d->kmField()->selectAll();
            QTest::keyClicks(d->kmField(), km);
            QTest::keyClicks(d->priceField(), price);
            QTest::keyClicks(d->litersField(), liters);
            d->fullBox()->setChecked(full);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
            if (d->isVisible()) { // refused: let the test see why
                d->reject();
                QFAIL("the fuel dialog refused the fill-up");
            }
        });
        w->action("neueTankung")->trigger();
    }
};

} // namespace

class TestCostScreens : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ++g_testRun; }

    // The worked example, entered through the fuel dialog: stored distance and consumption, the
    // lists and the summary.
    void fillUpsThroughTheFuelDialog()
    {
        World x;
        const int v = x.addVehicle("B-RV 100", 50);
        QCOMPARE(x.w->action("neueTankung")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(x.w->action("neueSonstige")->shortcut(), QKeySequence(Qt::Key_F4));
        QVERIFY(x.w->action("neueTankung")->isEnabled());
        QCOMPARE(x.figure(SummaryPanel::Odometer), QStringLiteral("0"));

        // The first opening: header, title, prefilled reading, OK only with all three texts.
        onNextModal([&](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<FuelDialog *>(modal);
            QVERIFY(d);
            QCOMPARE(d->headerStrip()->text(), QStringLiteral("Neue Tankeingabe"));
            QCOMPARE(d->windowTitle(), QStringLiteral("B-RV 100/ Golf"));
            QCOMPARE(d->dateField()->date(), QDate(2026, 6, 1));
            QCOMPARE(d->kmField()->text(), QStringLiteral("0"));
            QVERIFY(!d->deleteButton()->isVisible());
            QVERIFY(!d->okButton()->isEnabled());
            QTest::keyClicks(d->priceField(), "70,10");
            QVERIFY(!d->okButton()->isEnabled());
            QTest::keyClicks(d->litersField(), "45");
            QVERIFY(d->okButton()->isEnabled());
            d->kmField()->clear();
            QVERIFY(!d->okButton()->isEnabled());
            // Enter goes on to the next field.
            d->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d));
            d->dateField()->setFocus();
            QTest::keyClick(d->dateField(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->kmField());
            QTest::keyClicks(d->kmField(), "10000");
            QTest::keyClick(d->kmField(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->priceField());
            d->dateField()->setDate(QDate(2026, 1, 5));
            d->fullBox()->setChecked(true);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        x.page().newFuelEntry();
        QCOMPARE(x.count("select count(*) from kfzdata"), 1);

        // "Vollgetankt" keeps its last state in new mode.
        onNextModal([&](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<FuelDialog *>(modal);
            QVERIFY(d->fullBox()->isChecked());
            QCOMPARE(d->kmField()->text(), QStringLiteral("10000"));
            d->reject();
        });
        x.w->action("neueTankung")->trigger();
        x.enterFillUp(QDate(2026, 1, 20), "10300", "30,50", "20", false);
        onNextModal([&](QWidget *modal) {
            CloseWhenDone guard{modal};
            QVERIFY(!qobject_cast<FuelDialog *>(modal)->fullBox()->isChecked());
            qobject_cast<FuelDialog *>(modal)->reject();
        });
        x.w->action("neueTankung")->trigger();
        x.enterFillUp(QDate(2026, 2, 3), "10600", "40,25", "25", true);
        x.enterFillUp(QDate(2026, 3, 1), "11200", "61,40", "40", true);

        QSqlQuery q = x.s.db.exec("select kmstnd, voll, art, zid, gefkm, verbrauch from kfzdata order by datum");
        const QStringList expected = {"10000|ja|t|NULL|0", "10300|nein|t|NULL|NULL", "10600|ja|t|600|7.5",
                                      "11200|ja|t|600|6.66667"};
        for (const QString &row : expected) {
            QVERIFY(q.next());
            QCOMPARE(q.value(3).toInt(), v);
            QStringList got{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
            got << (q.value(4).isNull() ? "NULL" : q.value(4).toString());
            got << (q.value(5).isNull() ? "NULL" : QString::number(q.value(5).toDouble(), 'g', 6));
            QCOMPARE(got.join('|'), row);
        }

        // "Alle Kosten": six columns, amounts as "%6.2f", empty cells stay empty; newest current.
        QCOMPARE(x.rows(CostPage::All), 4);
        QCOMPARE(x.page().grid(CostPage::All)->model()->columnCount(), 6);
        QCOMPARE(x.cell(CostPage::All, 0, 0), QStringLiteral("05.01.2026"));
        QCOMPARE(x.cell(CostPage::All, 0, 3), QStringLiteral(" 45,00"));
        QCOMPARE(x.cell(CostPage::All, 0, 4), QStringLiteral("  0,00"));
        QCOMPARE(x.cell(CostPage::All, 1, 4), QString());
        QCOMPARE(x.cell(CostPage::All, 2, 2), QStringLiteral(" 40,25"));
        QCOMPARE(x.cell(CostPage::All, 3, 4), QStringLiteral("  6,67"));
        QCOMPARE(x.page().grid(CostPage::All)->currentIndex().row(), 3);

        // The summary of the four entries.
        QCOMPARE(x.figure(SummaryPanel::Odometer), QStringLiteral("11200"));
        QCOMPARE(x.figure(SummaryPanel::Average), QStringLiteral("7,08 ")); // 85 l on 1200 km
        QCOMPARE(x.figure(SummaryPanel::Range), QStringLiteral("706 "));
        QCOMPARE(x.figure(SummaryPanel::Total), QStringLiteral("202,25"));
        QCOMPARE(x.figure(SummaryPanel::Fuel), QStringLiteral("202,25"));
        QCOMPARE(x.w->summaryPanel()->hint(SummaryPanel::Fuel), QStringLiteral("Anzahl der Tankeingaben : 4"));
        QCOMPARE(x.w->summaryPanel()->hint(SummaryPanel::PerKm), QStringLiteral("Gefahrene Kilometer : 1200"));
        QCOMPARE(x.figure(SummaryPanel::PerMonth), QStringLiteral("111,85")); // 202,25 × 30,416 ÷ 55 days

        // "Kraftstoffkosten" with its own columns.
        x.page().showPage(CostPage::Fuel);
        QCOMPARE(x.page().grid(CostPage::Fuel)->model()->columnCount(), 7);
        QCOMPARE(x.cell(CostPage::Fuel, 1, 4), QStringLiteral("nein"));
        QCOMPARE(x.cell(CostPage::Fuel, 2, 5), QStringLiteral("600"));
        QCOMPARE(x.cell(CostPage::Fuel, 2, 6), QStringLiteral("  7,50"));
    }

    // Letters, two commas, thousands dots, signs and huge numbers do not get through; what does
    // is stored as typed; nothing is stored half.
    void badInputIsRefused()
    {
        World x;
        const int v = x.addVehicle("B-RV 100");
        FuelDialog &d = x.fuel();
        QVERIFY(d.begin("neu"));
        d.show();
        d.kmField()->clear();
        QTest::keyClicks(d.kmField(), "12a-3.4,5 678901234");
        QCOMPARE(d.kmField()->text(), QStringLiteral("1234567")); // digits only, at most seven
        QTest::keyClicks(d.priceField(), "abc-1.000,5,5");
        QCOMPARE(d.priceField()->text(), QStringLiteral("1000,55"));
        QTest::keyClicks(d.litersField(), "99999999");
        QCOMPARE(d.litersField()->text(), QStringLiteral("999999"));

        // Text that got past the typing (pasted, or stored by another path) is refused on OK
        // with a message naming the field, and the input stays.
        const struct {
            const char *km, *price, *liters, *message;
        } cases[] = {
            {"45.230", "1", "1", "Im Feld \"Tachostand\" ist nur eine ganze Zahl"},
            {"45230", "-5", "1", "Im Feld \"Preis\" ist nur eine Zahl ohne Vorzeichen"},
            {"45230", "1", "1,2,3", "Im Feld \"Menge\" ist nur eine Zahl"},
            {"45230", "1", "1e400", "Im Feld \"Menge\" ist nur eine Zahl"},
            {"45230", "12345678", "1", "Der Wert im Feld \"Preis\" ist zu groß"},
            {"99999999999", "1", "1", "Der Wert im Feld \"Tachostand\" ist zu groß"},
            {"45230", ",", "1", "Im Feld \"Preis\" ist nur eine Zahl"},
        };
        for (const auto &c : cases) {
            x.env.platform.clearEvents();
            d.kmField()->setText(c.km);
            d.priceField()->setText(c.price);
            d.litersField()->setText(c.liters);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
            QVERIFY2(d.isVisible(), c.message);
            const QStringList errors = x.env.platform.texts("error");
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().startsWith(QString::fromUtf8(c.message)), qPrintable(errors.first()));
            QCOMPARE(x.count("select count(*) from kfzdata"), 0);
        }
        // An empty field: no OK at all.
        d.litersField()->clear();
        QVERIFY(!d.okButton()->isEnabled());

        // A far date and a price with three decimals are taken as entered.
        d.dateField()->setDate(QDate(2999, 12, 31));
        d.kmField()->setText("45230");
        d.priceField()->setText("1,239");
        d.litersField()->setText("0,5");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        const int id = x.s.db.scalar("select max(id) from kfzdata").toInt();
        QCOMPARE(x.stored(id, "datum, kmstnd, preis, liter, zid"),
                 QStringLiteral("2999-12-31 / 45230 / 1.239 / 0.5 / %1").arg(v));
        QVERIFY(d.begin("neu"));
        d.dateField()->setDate(QDate(1900, 1, 1));
        d.kmField()->setText("1");
        d.priceField()->setText("1");
        d.litersField()->setText("1");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QCOMPARE(x.count("select count(*) from kfzdata where datum = '01.01.1900'"), 1);
        // Editing shows the stored price with its decimals, so saving again keeps it.
        x.page().showPage(CostPage::All);
        x.s.qryData.locate("ID", id);
        QVERIFY(d.begin("edit"));
        QCOMPARE(d.priceField()->text(), QStringLiteral("1,239"));
        QCOMPARE(d.litersField()->text(), QStringLiteral("0,50"));
        d.reject();
    }

    // Abbruch, Escape and the window frame leave no row and no pending edit behind.
    void cancellingLeavesNothingBehind()
    {
        World x;
        const int v = x.addVehicle("B-RV 100");
        const int id = x.addEntry(v, QDate(2026, 1, 5), 10000, 70.1, 45.0, "ja");
        x.reselect();
        QCOMPARE(x.s.qryData.rowCount(), 1);

        for (int way = 0; way < 3; ++way) {
            FuelDialog &d = x.fuel();
            QVERIFY(d.begin("neu"));
            d.show();
            QCOMPARE(x.s.qryData.rowCount(), 2); // the appended row
            QTest::keyClicks(d.priceField(), "5");
            if (way == 0)
                QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close(); // the window frame
            QVERIFY(!d.isVisible());
            QCOMPARE(x.s.qryData.rowCount(), 1);
            QVERIFY(!x.s.qryData.isEditing());
        }
        // An edit closed through the frame is discarded as well.
        QVERIFY(x.fuel().begin("edit"));
        x.fuel().show();
        QCOMPARE(x.fuel().headerStrip()->text(), QStringLiteral("Tankeingabe editieren"));
        x.fuel().litersField()->setText("1");
        x.s.qryData.setValue("LITER", 1.0); // as if a bound field had written it already
        x.fuel().close();
        QVERIFY(!x.s.qryData.isEditing());
        QCOMPARE(x.s.qryData.value("LITER").toDouble(), 45.0);
        QCOMPARE(x.stored(id, "liter"), QStringLiteral("45"));
        // The same for the other-cost dialog.
        QVERIFY(x.other().begin("neu"));
        x.other().show();
        x.other().close();
        QCOMPARE(x.s.qryData.rowCount(), 1);
        QCOMPARE(x.count("select count(*) from kfzdata"), 1);
    }

    // A lower reading dated after the highest one asks first; No keeps the dialog, Yes saves.
    void odometerCheckAsks()
    {
        World x;
        const int v = x.addVehicle("B-RV 100");
        x.addEntry(v, QDate(2026, 1, 5), 10000, 70, 45.0, "ja");
        x.addEntry(v, QDate(2026, 2, 1), 11200, 60, 40.0, "ja");
        x.reselect();
        FuelDialog &d = x.fuel();
        QVERIFY(d.begin("neu"));
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.kmField()->text(), QStringLiteral("11200"));
        d.dateField()->setDate(QDate(2026, 3, 1));
        d.kmField()->setText("10500");
        d.priceField()->setText("10");
        d.litersField()->setText("8");
        x.env.platform.queueNo();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        const QString question = QStringLiteral(
            "Es gibt in der Datenbank bereits einen Eintrag mit einem höheren Kilometerstand und einem niedrigerem "
            "Datum:  \r\n01.02.2026  -  11200\r\n\r\nFalls Sie fortfahren kann kann dies zu Datenbank-Inkonsistenzen "
            "führen!\r\nMöchten Sie trotzdem fortfahren?");
        QCOMPARE(x.env.platform.texts("question"), QStringList{question});
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.kmField());
        QCOMPARE(x.count("select count(*) from kfzdata"), 2);

        x.env.platform.queueYes();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(x.count("select count(*) from kfzdata where kmstnd = 10500"), 1);

        // The same reading with the date of the highest one does not ask.
        x.env.platform.clearEvents();
        x.enterFillUp(QDate(2026, 2, 1), "10400", "10", "8", false);
        QVERIFY(x.env.platform.texts("question").isEmpty());
    }

    // Editing through the list, deleting through the dialog, the context menu and the Delete
    // key, each with its own question.
    void editAndDelete()
    {
        World x;
        const int v = x.addVehicle("B-RV 100");
        const int first = x.addEntry(v, QDate(2026, 1, 5), 10000, 70, 45.0, "ja");
        const int second = x.addEntry(v, QDate(2026, 2, 3), 10600, 40, 25.0, "ja");
        const int service = x.addEntry(v, QDate(2026, 2, 10), 10700, 120, QVariant(), "", "s", "Inspektion");
        const int third = x.addEntry(v, QDate(2026, 3, 1), 11200, 61, 40.0, "ja");
        x.reselect();
        QCOMPARE(x.s.qryData.currentId(), third);

        // A double-click on a fill-up edits it; OK recomputes the vehicle's consumption.
        QTableView *grid = x.page().grid(CostPage::All);
        x.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.w.get()));
        QCOMPARE(x.w->pages()->currentWidget(), &x.page());
        onNextModal([&](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<FuelDialog *>(modal);
            QVERIFY(d);
            QCOMPARE(d->headerStrip()->text(), QStringLiteral("Tankeingabe editieren"));
            QVERIFY(d->deleteButton()->isVisible());
            QCOMPARE(d->kmField()->text(), QStringLiteral("10600"));
            QCOMPARE(d->priceField()->text(), QStringLiteral("40,00"));
            QVERIFY(d->fullBox()->isChecked());
            d->litersField()->setText("30");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        const QModelIndex row = grid->model()->index(1, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
        QCOMPARE(x.s.qryData.currentId(), second); // a click selects the entry
        emit grid->doubleClicked(row);
        QCOMPARE(x.stored(second, "liter, gefkm, verbrauch"), QStringLiteral("30 / 600 / 5"));
        QCOMPARE(x.s.qryData.currentId(), second); // the list stands on the edited entry
        QCOMPARE(x.cell(CostPage::All, 1, 4), QStringLiteral("  5,00"));

        // An other cost opens its own dialog.
        x.s.qryData.locate("ID", service);
        onNextModal([&](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<OtherCostDialog *>(modal);
            QVERIFY(d);
            QCOMPARE(d->headerStrip()->text(), QStringLiteral("Sonstige Daten editieren"));
            QCOMPARE(d->textField()->text(), QStringLiteral("Inspektion"));
            d->reject();
        });
        x.page().contextAction("eintragEditieren")->trigger();

        // "Löschen" in the fuel dialog: No keeps, Yes deletes and the next full fill-up gets
        // the whole interval.
        x.s.qryData.locate("ID", second);
        FuelDialog &d = x.fuel();
        QVERIFY(d.begin("edit"));
        d.show();
        x.env.platform.queueNo();
        QTest::mouseClick(d.deleteButton(), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(x.stored(second, "kmstnd"), QStringLiteral("10600"));
        x.env.platform.queueYes();
        QTest::mouseClick(d.deleteButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(x.env.platform.texts("question"),
                 QStringList(2, QStringLiteral("Möchten Sie den Eintrag aus der Datenbank löschen?")));
        QCOMPARE(x.stored(second, "kmstnd"), QStringLiteral("gone"));
        QCOMPARE(x.stored(third, "gefkm, verbrauch"), QStringLiteral("1200 / 3.3333333333333335")); // 40 l on 1200 km
        QCOMPARE(x.figure(SummaryPanel::Total), QStringLiteral("251,00"));

        // The context menu's question, then the Delete key's (with its blank).
        x.env.platform.clearEvents();
        x.s.qryData.locate("ID", service);
        x.env.platform.queueYes();
        x.page().contextAction("eintragLoeschen")->trigger();
        QCOMPARE(x.stored(service, "id"), QStringLiteral("gone"));
        QCOMPARE(x.figure(SummaryPanel::Other), QStringLiteral("0,00"));
        x.s.qryData.locate("ID", first);
        x.env.platform.queueNo();
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(x.stored(first, "id"), QString::number(first));
        x.env.platform.queueYes();
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(x.stored(first, "id"), QStringLiteral("gone"));
        QCOMPARE(x.env.platform.texts("question"),
                 (QStringList{QStringLiteral("Möchten Sie den ausgewählten Eintrag löschen?"),
                              QStringLiteral("Möchten Sie den ausgewählten Eintrag löschen ?"),
                              QStringLiteral("Möchten Sie den ausgewählten Eintrag löschen ?")}));
        QCOMPARE(x.rows(CostPage::All), 1);
        QCOMPARE(x.figure(SummaryPanel::Total), QStringLiteral("61,00"));
        QCOMPARE(x.figure(SummaryPanel::Average), QStringLiteral("-"));

        // The last one gone: edit and delete do nothing on the empty list.
        x.env.platform.queueYes();
        QTest::keyClick(grid, Qt::Key_Delete);
        x.env.platform.clearEvents();
        QTest::keyClick(grid, Qt::Key_Delete);
        x.page().editEntry();
        QVERIFY(x.env.platform.events().isEmpty());
        QCOMPARE(x.figure(SummaryPanel::Odometer), QStringLiteral("0"));
    }

    void otherCostsAndRecurringItems()
    {
        World x;
        const int v = x.addVehicle("B-RV 100");
        const int w2 = x.addVehicle("M-AB 7");
        x.s.db.exec("insert into kfzwv (zid, text, preis) values (?, 'Fremd', 1)", {w2});
        x.s.qryStamm.locate("ID", v);
        x.addEntry(v, QDate(2026, 1, 5), 10000, 70, 45.0, "ja");
        x.reselect();

        OtherCostDialog &d = x.other();
        QVERIFY(d.begin("neu"));
        d.show();
        QCOMPARE(d.headerStrip()->text(), QStringLiteral("Neue Sonstige-Eingabe"));
        QCOMPARE(d.itemList()->count(), 0); // the other vehicle's item is not offered
        QCOMPARE(d.kmField()->text(), QStringLiteral("10000"));
        QCOMPARE(d.dateField()->date(), QDate(2026, 6, 1));
        QVERIFY(!d.okButton()->isEnabled());
        QVERIFY(!d.deleteButton()->isVisible());

        // Saving an item needs text and price, asks, and does not save the entry.
        QTest::mouseClick(d.saveItemButton(), Qt::LeftButton);
        QCOMPARE(x.env.platform.texts("info"),
                 QStringList{"Zum Speichern eines Wiederkehrenden Vorgangs müssen die Felder <Text> und <Preis> "
                             "ausgefüllt sein!"});
        QTest::keyClicks(d.textField(), "Parkhaus");
        QTest::keyClicks(d.priceField(), "19,999");
        x.env.platform.queueYes(2);
        QTest::mouseClick(d.saveItemButton(), Qt::LeftButton);
        QTest::mouseClick(d.saveItemButton(), Qt::LeftButton); // the same text twice is kept twice
        const ScriptedPlatform::Event ask = x.env.platform.events().last();
        QCOMPARE(ask.kind, QStringLiteral("task"));
        QCOMPARE(ask.text, QStringLiteral("Möchten Sie den Vorgang Parkhaus speichern?"));
        QCOMPARE(ask.detail, QStringLiteral("Eintrag einfügen|Bei Klick auf Ja wird der Eintrag eingefügt"));
        QCOMPARE(d.itemList()->count(), 2);
        QCOMPARE(x.count(QStringLiteral("select count(*) from kfzwv where zid = %1 and text = 'Parkhaus'").arg(v)), 2);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        QCOMPARE(x.count("select count(*) from kfzdata"), 1);

        // Picking fills text and price through "%6.2f"; OK saves the entry.
        QVERIFY(d.begin("neu"));
        d.show();
        QCOMPARE(d.itemList()->currentIndex(), -1);
        d.textField()->setText("x");
        d.itemList()->setCurrentIndex(0);
        d.pickItem(0);
        QCOMPARE(d.textField()->text(), QStringLiteral("Parkhaus"));
        QCOMPARE(d.priceField()->text(), QStringLiteral("20,00"));
        QCOMPARE(d.kmField()->text(), QStringLiteral("10000"));
        // Deleting the picked item asks with its text and leaves the entry alone.
        d.textField()->setText("Parkhaus Nord");
        x.env.platform.queueYes();
        QTest::mouseClick(d.deleteItemButton(), Qt::LeftButton);
        QCOMPARE(x.env.platform.events().last().text, QStringLiteral("Möchten Sie den Vorgang Parkhaus löschen?"));
        QCOMPARE(x.env.platform.events().last().detail,
                 QStringLiteral("Eintrag löschen|Bei Klick auf Ja wird der Eintrag gelöscht"));
        QCOMPARE(d.itemList()->count(), 1);
        QCOMPARE(x.count("select count(*) from kfzwv"), 2);
        QCOMPARE(d.textField()->text(), QStringLiteral("Parkhaus Nord"));
        x.env.platform.clearEvents();
        QTest::mouseClick(d.deleteItemButton(), Qt::LeftButton); // nothing selected
        QVERIFY(x.env.platform.events().isEmpty());
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        const int id = x.s.db.scalar("select max(id) from kfzdata").toInt();
        QCOMPARE(x.stored(id, "datum, kmstnd, preis, text, art, liter, voll, gefkm, verbrauch, zid"),
                 QStringLiteral("2026-06-01 / 10000 / 20 / Parkhaus Nord / s / NULL / NULL / NULL / NULL / %1").arg(v));
        QCOMPARE(x.figure(SummaryPanel::Other), QStringLiteral("20,00"));
        QCOMPARE(x.w->summaryPanel()->hint(SummaryPanel::Other), QStringLiteral("Anzahl der Sonstigen-Eingaben : 1"));
        QCOMPARE(x.cell(CostPage::All, 1, 5), QStringLiteral("Parkhaus Nord"));
        QCOMPARE(x.cell(CostPage::All, 1, 3), QString());

        // Text of blanks only is refused; "Löschen" in edit mode asks its task question.
        QVERIFY(d.begin("edit"));
        d.show();
        d.textField()->setText("  ");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(x.env.platform.texts("error").last(), QStringLiteral("Das Feld \"Text\" muss ausgefüllt sein!"));
        x.env.platform.queueYes();
        QTest::mouseClick(d.deleteButton(), Qt::LeftButton);
        QCOMPARE(x.env.platform.events().last().text, QStringLiteral("Möchten Sie das aktuell ausgewählte Eintrag löschen?"));
        QCOMPARE(x.env.platform.events().last().detail,
                 QStringLiteral("Eintrag löschen|Bei Klick auf Ja wird der Eintrag gelöscht."));
        QCOMPARE(x.stored(id, "id"), QStringLiteral("gone"));
        QCOMPARE(x.figure(SummaryPanel::Other), QStringLiteral("0,00"));
    }

    // The sub-pages reload the list with their filter, on the newest entry; the context menu
    // follows the page; a vehicle change keeps the page.
    void pagesAndVehicleChange()
    {
        World x;
        const int a = x.addVehicle("A-1");
        x.addEntry(a, QDate(2026, 1, 5), 10000, 12.5, 45.0, "ja");
        x.addEntry(a, QDate(2026, 1, 9), 10100, 80, QVariant(), "", "s", "Steuer");
        x.addEntry(a, QDate(2026, 2, 5), 10500, 30, 20.0, "nein");
        const int b = x.addVehicle("B-2");
        x.addEntry(b, QDate(2025, 5, 1), 500, 9, 7.0, "ja");
        x.addEntry(b, QDate(2025, 6, 1), 600, 10, QVariant(), "", "s", "Wäsche");
        x.s.qryStamm.locate("ID", a);

        CostsPage &p = x.page();
        QCOMPARE(p.subPages()->tabPosition(), QTabWidget::South);
        QStringList tabs;
        for (int i = 0; i < 3; ++i)
            tabs << p.subPages()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Alle Kosten", "Kraftstoffkosten", "Sonstige Kosten"}));
        QCOMPARE(x.rows(CostPage::All), 3);
        QCOMPARE(x.cell(CostPage::All, 0, 2), QStringLiteral(" 12,50"));
        QVERIFY(!p.contextAction("neuerEintrag")->isEnabled());
        QVERIFY(!p.contextAction("listeDrucken")->isEnabled());
        QCOMPARE(p.grid(CostPage::All)->horizontalHeader()->sectionResizeMode(5), QHeaderView::Stretch);
        QCOMPARE(p.grid(CostPage::Other)->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);

        p.showPage(CostPage::Other);
        QCOMPARE(x.s.qryData.rowCount(), 1);
        QCOMPARE(x.cell(CostPage::Other, 0, 3), QStringLiteral("Steuer"));
        QVERIFY(p.contextAction("neuerEintrag")->isEnabled());
        p.showPage(CostPage::Fuel);
        QCOMPARE(x.s.qryData.rowCount(), 2);
        QCOMPARE(x.s.qryData.currentRow(), 1);
        QCOMPARE(x.cell(CostPage::Fuel, 1, 4), QStringLiteral("nein"));

        // Another vehicle while "Kraftstoffkosten" is shown: only its fuel entries.
        x.w->selectVehicleRow(1);
        QCOMPARE(x.w->currentVehicleId(), b);
        QCOMPARE(p.shownPage(), CostPage::Fuel);
        QCOMPARE(x.s.qryData.rowCount(), 1);
        QCOMPARE(x.cell(CostPage::Fuel, 0, 1), QStringLiteral("500"));
        QCOMPARE(x.figure(SummaryPanel::Total), QStringLiteral("19,00"));

        // "Neuen Eintrag eingeben" opens the dialog of the page's kind; the new entry shows up
        // on the page and the list is reloaded after saving.
        onNextModal([](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<FuelDialog *>(modal);
            QVERIFY(d);
            d->kmField()->setText("900");
            d->priceField()->setText("15");
            d->litersField()->setText("10");
            d->fullBox()->setChecked(true);
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        p.contextAction("neuerEintrag")->trigger();
        QCOMPARE(x.s.qryData.rowCount(), 2);
        QCOMPARE(x.cell(CostPage::Fuel, 1, 5), QStringLiteral("400"));
        QCOMPARE(x.s.qryData.sql(), schema::costSelect(CostPage::Fuel, b));
        // An other cost entered while the fuel page is shown is stored but not listed there.
        onNextModal([](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *d = qobject_cast<OtherCostDialog *>(modal);
            QVERIFY(d);
            d->priceField()->setText("5");
            d->textField()->setText("Parken");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        x.w->action("neueSonstige")->trigger();
        QCOMPARE(x.s.qryData.rowCount(), 2);
        QCOMPARE(x.count(QStringLiteral("select count(*) from kfzdata where zid = %1").arg(b)), 4);
        QCOMPARE(x.figure(SummaryPanel::Other), QStringLiteral("15,00"));
        p.showPage(CostPage::All);
        QCOMPARE(x.rows(CostPage::All), 4);
        QCOMPARE(x.cell(CostPage::All, 3, 5), QStringLiteral("Parken"));
    }

    // The generator on the worked example, and where no estimate is possible.
    void fuelDataGenerator()
    {
        World x;
        const int v = x.addVehicle("B-RV 100");
        // Average 7,50 (55 + 20 l on 1000 km) and fuel cost 0,105 per km (105 on 1000 km).
        x.addEntry(v, QDate(2026, 1, 5), 9000, 40, 30.0, "ja");
        x.addEntry(v, QDate(2026, 2, 5), 10000, 45, 55.0, "ja");
        x.addEntry(v, QDate(2026, 2, 20), 10300, 20, 20.0, "nein");
        x.reselect();
        QCOMPARE(x.figure(SummaryPanel::Average), QStringLiteral("7,50 "));
        QCOMPARE(x.figure(SummaryPanel::FuelPerKm), QStringLiteral("0,105"));

        onNextModal([&](QWidget *modal) {
            CloseWhenDone guard{modal};
            auto *g = qobject_cast<FuelGeneratorWindow *>(modal);
            QVERIFY(g);
            QCOMPARE(g->headerStrip()->text(), QStringLiteral("Tankdaten generieren"));
            QCOMPARE(g->windowTitle(), QStringLiteral("B-RV 100/ Golf"));
            QCOMPARE(g->quantityField()->text(), QStringLiteral("0,00 L"));
            QVERIFY(!g->okButton()->isEnabled());
            QTest::keyClicks(g->kmField(), "10300"); // the latest reading itself
            QCOMPARE(g->distanceField()->text(), QStringLiteral("0 KM"));
            QVERIFY(!g->okButton()->isEnabled());
            g->kmField()->setText("10600");
            QCOMPARE(g->distanceField()->text(), QStringLiteral("600 KM"));
            QCOMPARE(g->quantityField()->text(), QStringLiteral("25,00 L"));
            QCOMPARE(g->priceField()->text(), QStringLiteral("63,00 €"));
            QVERIFY(g->okButton()->isEnabled());
            x.env.platform.queueAnswer(Platform::Answer::Cancel);
            QTest::mouseClick(g->okButton(), Qt::LeftButton);
            QVERIFY(g->isVisible());
            QCOMPARE(g->priceField()->text(), QStringLiteral("63,00 €"));
            x.env.platform.queueYes();
            QTest::mouseClick(g->okButton(), Qt::LeftButton);
            QVERIFY(!g->isVisible());
        });
        x.w->action("generieren")->trigger();
        QCOMPARE(x.env.platform.texts("question"),
                 QStringList(2, QStringLiteral("Wollen Sie den errechneten Eintrag einfügen?")));
        const int id = x.s.db.scalar("select max(id) from kfzdata").toInt();
        QCOMPARE(x.stored(id, "datum, kmstnd, gefkm, liter, preis, voll, art, zid"),
                 QStringLiteral("2026-06-01 / 10600 / 600 / 25 / 63 / ja / t / %1").arg(v));
        QCOMPARE(QString::number(x.s.db.scalar("select verbrauch from kfzdata where id = ?", {id}).toDouble(), 'g', 6),
                 QStringLiteral("4.16667"));
        QCOMPARE(x.s.qryData.currentId(), id);
        QCOMPARE(x.figure(SummaryPanel::Odometer), QStringLiteral("10600"));

        // No: closes, inserts nothing.
        FuelGeneratorWindow &g = *x.page().generatorWindow();
        QVERIFY(g.begin());
        g.show();
        g.kmField()->setText("11000");
        x.env.platform.queueNo();
        QTest::mouseClick(g.okButton(), Qt::LeftButton);
        QVERIFY(!g.isVisible());
        QCOMPARE(x.count("select count(*) from kfzdata"), 4);

        // A vehicle with one full fill-up: the reason is shown and OK stays off.
        const int lone = x.addVehicle("C-3");
        x.addEntry(lone, QDate(2026, 1, 5), 500, 40, 30.0, "ja");
        x.reselect();
        x.s.qryStamm.locate("ID", lone);
        QCOMPARE(x.figure(SummaryPanel::Average), QStringLiteral("-"));
        QVERIFY(g.begin());
        g.show();
        QVERIFY(g.reasonLabel()->isVisible());
        QVERIFY(g.reasonLabel()->text().startsWith(QStringLiteral("Keine Schätzung möglich")));
        g.kmField()->setText("900");
        QVERIFY(!g.okButton()->isEnabled());
        QCOMPARE(g.quantityField()->text(), QStringLiteral("0,00 L"));
        QTest::mouseClick(g.cancelButton(), Qt::LeftButton);
        QVERIFY(!g.isVisible());
    }
};

QTEST_MAIN(TestCostScreens)
#include "test_costscreens_ui.moc"
