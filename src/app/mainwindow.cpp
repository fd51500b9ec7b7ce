/*
 * Builds and runs the main window: menus, a toolbar and window-wide shortcuts, a vehicle list
 * beside a tabbed page area with an empty-state label, a summary panel and three status fields.
 * Actions and menus are looked up by name, and actions in m_unavailable stay disabled whatever
 * setDataActionsEnabled asks. The vehicle list shows the qryStamm data set. Its changed signal
 * drives onVehicleListChanged, which syncs the list selection and runs the numbered handling steps
 * that refill the pages and reopen the per-vehicle queries. The first activation does one-time
 * work: opening the database administration in restore or error cases, restoring placement and
 * playing a sound. shutdown saves pending edits and placement once, guarded by m_shutDown.
 */
#include "mainwindow.h"

#include "app/aboutdialog.h"
#include "app/settings.h"
#include "app/settingsdialog.h"
#include "app/topleiste.h"
#include "common/formats.h"
#include "common/widgetsui.h"
#include "costs/costlist.h"
#include "costs/costspage.h"
#include "costs/reportpage.h"
#include "costs/summarypanel.h"
#include "data/datasetgridmodel.h"
#include "data/masterdatapage.h"
#include "data/newvehicledialog.h"
#include "data/picturepage.h"
#include "data/schema.h"
#include "data/startup.h"
#include "data/vehicles.h"
#include "exchange/dbadminwindow.h"
#include "platform/platform.h"
#include "platform/terminationsignals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

// The resources live in a static library; they must be registered by hand.
static void initResources()
{
    // Registers the resource named rovanta so that paths like ":/emblem.png" resolve.
    Q_INIT_RESOURCE(rovanta);
}

namespace {

// These values are tab indices and follow the order of the addTab calls in buildCentral (Kosten 0
// … Bild 8). Reordering the tabs breaks setCurrentIndex(PageFahrzeugdaten).
enum Page { PageKosten, PageFahrzeugdaten, PageReport, PageTermine, PageVertraege, PageReifen, PageDateien,
            PageNotiz, PageBild };

// Shown when no vehicle exists. applyNoDatabase replaces it with its own message.
const char *const kEmptyText = "Es sind keine Fahrzeuge vorhanden! - Bitte legen Sie ein neues Fahrzeug an!";

// Returns a page carrying only a grey centred notice. The object name lets tests and lookups find
// each page.
QWidget *placeholderPage(const QString &name, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("Diese Ansicht steht in dieser Version noch nicht zur Verfügung."), page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: gray;"));
    layout->addWidget(label);
    return page;
}

} // namespace

MainWindow::MainWindow(AppContext &ctx, DataStore &store, const QStringList &args, QWidget *parent)
    : QMainWindow(parent), m_ctx(ctx), m_store(store)
{
    // Must run before the window icon is loaded from the resource path below.
    initResources();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Rovanta v6.2.2"));
    setWindowIcon(QIcon(QStringLiteral(":/emblem.png")));
    // Uses the fallback size from the settings keys. restorePlacement may later replace it with
    // saved values.
    resize(settings::kWidth.fallback, settings::kHeight.fallback);

    // The order matters. Menus and toolbar look actions up by name, and toolbar entries copy the
    // enabled and unavailable state of existing actions. The handling steps use widgets and status
    // fields built by buildCentral and buildStatusBar.
    buildActions();
    buildMenus();
    buildToolbar();
    buildCentral();
    buildStatusBar();
    registerVehicleChangeSteps();

    // Errors raised by handling steps are reported through the platform's error dialog.
    m_handling.onError = [](const QString &text) { platform().showError(text); };
    connect(&m_store.qryStamm, &DataSet::changed, this, &MainWindow::onVehicleListChanged);
    // A column saved while the handling is held back (the report's current value) still shows
    // on the master data page.
    connect(&m_store.qryStamm, &DataSet::rowUpdated, this, [this](int row) {
        // Refilling is skipped while the record is being edited, so unsaved input on the page is
        // not overwritten.
        if (row == m_store.qryStamm.currentRow() && !m_store.qryStamm.isEditing())
            m_masterData->fillBoundFields();
    });

    // The other windows exist once for the whole run and keep their state between openings.
    m_settingsDialog = new SettingsDialog(m_ctx, this);
    // The settings dialog can show or hide the due-date symbol column at run time.
    connect(m_settingsDialog, &SettingsDialog::symbolsVisibilityChanged, this, &MainWindow::setSymbolColumnVisible);
    m_dbAdmin = new DbAdminWindow(m_ctx, m_store.db, this);
    m_newVehicleDialog = new NewVehicleDialog(this);
    m_about = new AboutDialog(this);

    // Runs after the connections above, so a changed signal from qryStamm during preparation
    // already reaches onVehicleListChanged.
    startup::prepare(args, m_store, m_ctx);

    // In mobile mode the removable-media action stays off. setActionAvailable also refuses to
    // re-enable it later.
    if (m_ctx.mobile)
        setActionAvailable(action(QStringLiteral("wechselmedium")), false);
    // Without an open database, only administration, settings, help and ending remain usable.
    if (!m_store.db.isOpen()) {
        applyNoDatabase();
    } else {
        // Applies the remVisible setting to the symbol column.
        setSymbolColumnVisible(m_ctx.remVisible);
        if (m_store.qryStamm.isOpen()) {
            // Make sure the first vehicle is shown even when the list was opened before the
            // handling could run (an error in between).
            onVehicleListChanged();
        }
    }

    m_clock = new QTimer(this);
    // 10000 ms: the date/time field refreshes every ten seconds, and also on each activation.
    m_clock->setInterval(10000);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::updateStatusClock);
    m_clock->start();
    updateStatusClock();
    updateStatusDatabase();

    // First start: centred on the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Moves the window so its centre lands on the screen's available centre. For example, an
        // 800×600 window on a 1920×1040 area has rect centre (399,299) and area centre (959,519),
        // so it moves to (560,220).
        move(area.center() - rect().center());
    }
}

MainWindow::~MainWindow()
{
    // Closes the data sets only if shutdown has not already done so.
    if (!m_shutDown)
        m_store.closeAll();
}

int MainWindow::runProgram(const QStringList &args)
{
    // store is declared before window, so it is destroyed after it and the window destructor can
    // still close it.
    AppContext ctx;
    DataStore store;
    MainWindow window(ctx, store, args);
    // A refused connection ends the run with code 1 before the window is shown; the destructor
    // still closes the store.
    if (window.m_ctx.mustQuit)
        return 1;
    // The callback saves placement on a termination signal, but only when saving is enabled and
    // shutdown has not already saved it.
    endOnTerminationSignals(&window, [&window] {
        if (window.m_ctx.saveWindow && !window.m_shutDown)
            window.savePlacement();
    });
    window.show();
    return QApplication::exec();
}

QAction *MainWindow::action(const QString &name) const
{
    // Returns nullptr for an unknown name. setActionAvailable ignores nullptr.
    return m_actions.value(name);
}

QMenu *MainWindow::menu(const QString &title) const
{
    // The keys are the menu object names set in buildMenus ("Datei", …), not the titles with '&'.
    return m_menus.value(title);
}

void MainWindow::buildActions()
{
    // Creates, registers and returns a named action. Actions created with available false are
    // recorded in m_unavailable and stay disabled whatever setDataActionsEnabled later asks.
    // Adding the action to the window itself makes its shortcut work even when the action is in no
    // open menu.
    auto add = [this](const QString &name, const QString &text, const QKeySequence &key = {}, bool available = true) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        m_actions.insert(name, a);
        if (!available)
            m_unavailable.insert(a);
        a->setEnabled(available);
        addAction(a); // keys work anywhere in the window
        return a;
    };
    // Datei
    add("terminverwaltung", "Terminverwaltung", {}, false);
    add("fahrerdatenbank", "Fahrerdatenbank", Qt::Key_F2, false);
    connect(add("dbAdmin", "DB-Administration"), &QAction::triggered, this, &MainWindow::openDbAdmin);
    add("export", "Kostendaten exportieren", {}, false);
    add("import", "Kostendaten importieren", {}, false);
    add("drucken", "Drucken", {}, false);
    add("listenreport", "Listenreport", {}, false);
    // Actions exist before buildCentral creates the costs page, so the lambda reads m_costs when
    // triggered and skips it if null.
    connect(add("generieren", "Daten generieren"), &QAction::triggered, this, [this] {
        if (m_costs)
            m_costs->openGenerator();
    });
    add("wechselmedium", "Wechselmedium...", {}, false);
    connect(add("einstellungen", "Einstellungen"), &QAction::triggered, this, &MainWindow::openSettings);
    // close() leads to closeEvent, which runs shutdown.
    connect(add("beenden", "Beenden"), &QAction::triggered, this, &QWidget::close);
    // Fahrtenbuch
    add("neueFahrt", "Neue Fahrt", Qt::Key_F5, false);
    add("fahrtenbuch", "Fahrtenbuch", Qt::Key_F6, false);
    add("fbEinstellungen", "Einstellungen", {}, false);
    // Diagramme
    add("verbrauch", "Verbrauch", {}, false);
    add("kraftstoffpreis", "Kraftstoffpreis", {}, false);
    add("kostenProJahr", "Kosten pro Jahr", {}, false);
    add("kostenanteil", "Kostenanteil", {}, false);
    add("kostenuebersicht", "Kostenübersicht", {}, false);
    // Hilfe
    connect(add("hilfe", "Hilfe anzeigen", Qt::Key_F1), &QAction::triggered, this, &MainWindow::openHelp);
    connect(add("info", "Info"), &QAction::triggered, this, &MainWindow::openAbout);
    // Cost entries, anywhere in the window and in the vehicle list's menu.
    connect(add("neueTankung", "Tankdaten eingeben", Qt::Key_F3), &QAction::triggered, this, [this] {
        if (m_costs)
            m_costs->newFuelEntry();
    });
    connect(add("neueSonstige", "Sonstige Daten eingeben", Qt::Key_F4), &QAction::triggered, this, [this] {
        if (m_costs)
            m_costs->newOtherEntry();
    });
    // Vehicle list
    connect(add("ctxBearbeiten", "Bearbeiten"), &QAction::triggered, this, &MainWindow::editVehicle);
    connect(add("ctxLoeschen", "Löschen"), &QAction::triggered, this, &MainWindow::deleteVehicle);
    connect(add("ctxNeu", "Neues Fahrzeug anlegen"), &QAction::triggered, this, &MainWindow::newVehicle);
}

void MainWindow::buildMenus()
{
    auto *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("Datei"));
    // An empty string marks a separator; !*name tests its first character.
    for (const char *name : {"terminverwaltung", "fahrerdatenbank", "", "dbAdmin", "export", "import", "", "drucken",
                             "listenreport", "generieren", "wechselmedium", "", "einstellungen", "", "beenden"}) {
        if (!*name)
            datei->addSeparator();
        else
            datei->addAction(action(QLatin1String(name)));
    }
    auto *fb = menuBar()->addMenu(QStringLiteral("&Fahrtenbuch"));
    fb->setObjectName(QStringLiteral("Fahrtenbuch"));
    fb->addAction(action("neueFahrt"));
    fb->addAction(action("fahrtenbuch"));
    fb->addSeparator();
    fb->addAction(action("fbEinstellungen"));
    auto *charts = menuBar()->addMenu(QStringLiteral("D&iagramme"));
    charts->setObjectName(QStringLiteral("Diagramme"));
    for (const char *name : {"verbrauch", "kraftstoffpreis", "kostenProJahr", "kostenanteil", "kostenuebersicht"})
        charts->addAction(action(QLatin1String(name)));
    auto *help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("Hilfe"));
    help->addAction(action("hilfe"));
    help->addSeparator();
    help->addAction(action("info"));
    // setDataActionsEnabled and applyNoDatabase rely on these four keys.
    m_menus = {{QStringLiteral("Datei"), datei}, {QStringLiteral("Fahrtenbuch"), fb},
               {QStringLiteral("Diagramme"), charts}, {QStringLiteral("Hilfe"), help}};
}

void MainWindow::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Werkzeuge"));
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    // Each toolbar button mirrors a menu action. It inherits that action's unavailable mark and
    // current enabled state, and triggering it triggers the original. The button is stored under
    // its own "tb" name so setDataActionsEnabled can switch it separately.
    auto add = [this](const QString &name, const QString &hint, QStyle::StandardPixmap icon, QAction *like) {
        auto *a = m_toolbar->addAction(style()->standardIcon(icon), hint);
        a->setObjectName(name);
        a->setToolTip(hint);
        m_actions.insert(name, a);
        if (like) {
            if (m_unavailable.contains(like))
                m_unavailable.insert(a);
            a->setEnabled(like->isEnabled());
            connect(a, &QAction::triggered, like, &QAction::trigger);
        }
        return a;
    };
    add("tbListenreport", "Listenreport", QStyle::SP_FileDialogDetailedView, action("listenreport"));
    add("tbTermine", "Terminübersicht", QStyle::SP_FileDialogInfoView, action("terminverwaltung"));
    m_toolbar->addSeparator();
    add("tbFahrtenbuch", "Fahrtenbuch [F6]", QStyle::SP_FileDialogContentsView, action("fahrtenbuch"));
    add("tbNeueFahrt", "Neuer Eintrag ins Fahrtenbuch [F5]", QStyle::SP_FileDialogNewFolder, action("neueFahrt"));
    m_toolbar->addSeparator();
    add("tbFahrer", "Fahrerdatenbank", QStyle::SP_DirHomeIcon, action("fahrerdatenbank"));
    // The diagrams button triggers the consumption chart action.
    add("tbDiagramme", "Diagramme", QStyle::SP_ComputerIcon, action("verbrauch"));
    m_toolbar->addSeparator();
    // Not in setDataActionsEnabled's list, so ending the program stays possible in every state.
    add("tbBeenden", "Programm beenden", QStyle::SP_DialogCloseButton, action("beenden"));
}

void MainWindow::buildCentral()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = new HeaderStrip(central);
    layout->addWidget(m_strip);
    // Called again on each resize and activation.
    Topleiste(m_strip, QStringLiteral("Rovanta"));

    m_splitter = new QSplitter(Qt::Horizontal, central);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Neither pane can be dragged down to zero width.
    m_splitter->setChildrenCollapsible(false);

    // Vehicle pane
    auto *pane = new QWidget(m_splitter);
    pane->setObjectName(QStringLiteral("vehiclePane"));
    auto *pl = new QVBoxLayout(pane);
    pl->setContentsMargins(6, 6, 4, 6);
    auto *caption = new QLabel(QStringLiteral("Fahrzeuge"), pane);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    pl->addWidget(caption);
    auto *buttons = new QHBoxLayout;
    m_newButton = new QPushButton(QStringLiteral("Neues Fahrzeug"), pane);
    m_newButton->setObjectName(QStringLiteral("newVehicle"));
    m_newButton->setToolTip(QStringLiteral("Neues Fahrzeug anlegen"));
    m_deleteButton = new QPushButton(QStringLiteral("löschen"), pane);
    m_deleteButton->setObjectName(QStringLiteral("deleteVehicle"));
    m_deleteButton->setToolTip(QStringLiteral("aktuelles Fahrzeug löschen"));
    connect(m_newButton, &QPushButton::clicked, this, &MainWindow::newVehicle);
    connect(m_deleteButton, &QPushButton::clicked, this, &MainWindow::deleteVehicle);
    buttons->addWidget(m_newButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch();
    pl->addLayout(buttons);

    m_vehicleList = new QTableView(pane);
    m_vehicleList->setObjectName(QStringLiteral("vehicleList"));
    QList<DataSetGridModel::Column> cols;
    // First column: no caption, and its text is always empty, so only an icon shows. The icon
    // comes from TERMIN parsed as an integer. For example, "2" gives dueDateIcon(2), while an
    // empty or non-numeric value gives no icon.
    cols.append({QString(), QStringLiteral("TERMIN"), [](const QVariant &) { return QString(); },
                 Qt::AlignCenter, [this](int row, int role) -> QVariant {
                     if (role != Qt::DecorationRole)
                         return QVariant();
                     const QString t = m_store.qryStamm.value(row, QStringLiteral("TERMIN")).toString();
                     bool ok = false;
                     const int state = t.toInt(&ok);
                     return ok ? QVariant(dueDateIcon(state)) : QVariant();
                 }});
    cols.append({QStringLiteral("Kennzeichen"), QStringLiteral("NUMMER")});
    cols.append({QStringLiteral("Bezeichnung"), QStringLiteral("BEZ")});
    m_vehicleModel = new DataSetGridModel(m_store.qryStamm, cols, this);
    m_vehicleList->setModel(m_vehicleModel);
    m_vehicleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vehicleList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is read-only; vehicle fields are edited on the master data page.
    m_vehicleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vehicleList->verticalHeader()->hide();
    m_vehicleList->verticalHeader()->setDefaultSectionSize(22);
    m_vehicleList->horizontalHeader()->setStretchLastSection(true);
    m_vehicleList->horizontalHeader()->setHighlightSections(false);
    // Column 0 is the 24 px icon column and column 1 is the plate number; the last column
    // stretches.
    m_vehicleList->setColumnWidth(0, 24);
    m_vehicleList->setColumnWidth(1, 110);
    m_vehicleList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter turns the Delete key into deleteVehicle.
    m_vehicleList->installEventFilter(this);
    // Keeps the selected row highlighted while the list does not have focus.
    m_vehicleList->setStyleSheet(QStringLiteral(
        "QTableView::item:selected:!active { background: palette(highlight); color: palette(highlighted-text); }"));
    connect(m_vehicleList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(action("ctxBearbeiten"));
        menu.addAction(action("ctxLoeschen"));
        menu.addAction(action("ctxNeu"));
        menu.addSeparator();
        menu.addAction(action("neueTankung"));
        menu.addAction(action("neueSonstige"));
        // exec() blocks until the menu closes, so the stack-allocated menu outlives its use.
        menu.exec(m_vehicleList->viewport()->mapToGlobal(pos));
    });
    connect(m_vehicleList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Ignores selection changes made by syncListSelection and rows that are already
                // current.
                if (m_syncingSelection || !current.isValid())
                    return;
                if (current.row() == m_store.qryStamm.currentRow())
                    return;
                // Pending edits on the master data page are saved before the current row moves
                // away from their record.
                m_masterData->savePending();
                try {
                    m_store.qryStamm.setCurrentRow(current.row());
                } catch (const DbError &e) {
                    platform().showError(e.text());
                    // If the move fails, the list is put back onto the data set's current row.
                    syncListSelection();
                }
            });
    pl->addWidget(m_vehicleList, 1);

    // Page area, or the empty state while there is no vehicle.
    m_pageStack = new QStackedWidget(m_splitter);
    m_pageStack->setObjectName(QStringLiteral("pageArea"));
    m_pages = new QTabWidget(m_pageStack);
    m_pages->setObjectName(QStringLiteral("pages"));
    // The Termine page's date pickers are registered with the master data page, so they are filled
    // and saved with its other fields.
    m_masterData = new MasterDataPage(m_store, m_handling, m_pages);
    m_picture = new PicturePage(m_store, m_pages);
    auto *termine = new QWidget(m_pages);
    termine->setObjectName(QStringLiteral("TerminePage"));
    {
        auto *tl = new QVBoxLayout(termine);
        auto *dates = new QHBoxLayout;
        for (const auto &[caption, column] : {std::pair{"Nächster TÜV", "TUEV"}, std::pair{"Nächste AU", "AU"},
                                              std::pair{"Nächster Service", "INSTDAT"}}) {
            auto *picker = new OptionalDateEdit(termine);
            auto *box = new QFormLayout;
            // The captions are UTF-8 char literals with umlauts, hence fromUtf8.
            box->addRow(QString::fromUtf8(caption), picker);
            dates->addLayout(box);
            m_masterData->registerDatePicker(picker, QLatin1String(column));
        }
        dates->addStretch();
        tl->addLayout(dates);
        auto *label = new QLabel(QStringLiteral("Die Terminliste steht in dieser Version noch nicht zur Verfügung."), termine);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: gray;"));
        tl->addWidget(label, 1);
    }
    // The summary panel does not exist yet, so nullptr is passed here and setSummaryPanel supplies
    // it at the end. The vehicle id is read through the lambda at call time, so it follows step 3.
    m_costs = new CostsPage(m_store, nullptr, [this] { return m_currentVehicleId; }, m_pages);
    m_pages->addTab(m_costs, QStringLiteral("Kosten"));
    // The master data form scrolls when the window is smaller than the form.
    auto *masterScroll = new QScrollArea(m_pages);
    masterScroll->setWidget(m_masterData);
    masterScroll->setWidgetResizable(true);
    masterScroll->setFrameShape(QFrame::NoFrame);
    m_pages->addTab(masterScroll, QStringLiteral("Fahrzeugdaten"));
    // m_summary is created later in this method, so the lambda checks it for null.
    m_reportPage = new ReportPage(
        m_store, m_handling, [this] { return m_summary ? m_summary->text(SummaryPanel::Average) : QString(); },
        [this] { return m_currentVehicleId; }, m_pages);
    m_pages->addTab(m_reportPage, QStringLiteral("Report"));
    m_pages->addTab(termine, QStringLiteral("Termine"));
    m_pages->addTab(placeholderPage(QStringLiteral("VertraegePage"), m_pages), QStringLiteral("Verträge"));
    m_pages->addTab(placeholderPage(QStringLiteral("ReifenPage"), m_pages), QStringLiteral("Reifen"));
    m_pages->addTab(placeholderPage(QStringLiteral("DateienPage"), m_pages), QStringLiteral("Dateien"));
    m_pages->addTab(placeholderPage(QStringLiteral("NotizPage"), m_pages), QStringLiteral("Notiz"));
    m_pages->addTab(m_picture, QStringLiteral("Bild"));
    // The tab order above must match the Page enum.
    m_pageStack->addWidget(m_pages);

    m_emptyLabel = new QLabel(QString::fromUtf8(kEmptyText), m_pageStack);
    m_emptyLabel->setObjectName(QStringLiteral("emptyState"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setStyleSheet(QStringLiteral("color: gray; font-weight: bold;"));
    m_pageStack->addWidget(m_emptyLabel);

    m_splitter->addWidget(pane);
    m_splitter->addWidget(m_pageStack);
    // Only the page area grows when the window widens.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Initial sizes; the first Show event sets them again from the real splitter width.
    m_splitter->setSizes({settings::kPane.fallback, 570});
    layout->addWidget(m_splitter, 1);

    m_summary = new SummaryPanel(central);
    m_costs->setSummaryPanel(m_summary);
    layout->addWidget(m_summary);
    setCentralWidget(central);
}

void MainWindow::buildStatusBar()
{
    const char *hints[] = {"aktuelles Fahrzeug", "Datenbank-Pfad", "Datum / Uhrzeit"};
    // Fields: 0 is the current vehicle, 1 is the database path, 2 is date and time. Only field 2
    // gets stretch 1.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("statusField%1").arg(i + 1));
        label->setToolTip(QString::fromUtf8(hints[i]));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        m_status[i] = label;
        statusBar()->addWidget(label, i == 2 ? 1 : 0);
    }
    m_status[0]->setFixedWidth(240);
    m_status[2]->setMinimumWidth(50);
    statusBar()->setSizeGripEnabled(true);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A resize can arrive before buildStatusBar has created the fields.
    if (m_status[1]) {
        // Date and clock keep the room they need; the database path takes what is left.
        const int clock = m_status[2]->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 - 00:00")) + 16;
        m_status[2]->setMinimumWidth(clock);
        // The path field gets at most width − 380 and at most width − 240 − clock − 40, clamped at
        // 0. For example, width 1000 and clock 130 give min(620, 590) = 590; width 300 gives 0.
        m_status[1]->setFixedWidth(qMax(0, qMin(width() - 380, width() - 240 - clock - 40)));
    }
    if (m_strip)
        Topleiste(m_strip, QStringLiteral("Rovanta"));
}

void MainWindow::registerVehicleChangeSteps()
{
    DataStore &s = m_store;
    // onVehicleListChanged passes false to run when qryStamm has no rows. This registers
    // showEmptyState as the empty step.
    m_handling.addEmptyStep([this] { showEmptyState(); });

    m_handling.addStep(1, [this] {
        m_pageStack->setCurrentWidget(m_pages);
        setDataActionsEnabled(true);
    });
    m_handling.addStep(2, [this, &s] {
        m_status[0]->setText(vehicles::caption(s.qryStamm.value(QStringLiteral("NUMMER")).toString(),
                                               s.qryStamm.value(QStringLiteral("BEZ")).toString()));
    });
    // Steps 5, 6 and 11 to 14, as well as the costs and report lambdas, read the id set here.
    m_handling.addStep(3, [this, &s] { m_currentVehicleId = s.qryStamm.currentId(); });
    m_handling.addStep(4, [this] { m_costs->refreshSummary(); });
    m_handling.addStep(5, [this, &s] {
        // The tyre query is only reopened when startup found the tyre table.
        if (!m_ctx.tyreTable)
            return;
        reopenQuery(s.qryReifen, schema::reifenSelect(m_currentVehicleId));
        s.qryReifen.last();
    });
    // Reloads the cost list for whichever list the costs page currently shows.
    m_handling.addStep(6, [this, &s] { costs::reloadCostList(s.qryData, m_costs->shownPage(), m_currentVehicleId); });
    m_handling.addStep(7, [this] {
        m_masterData->fillBoundFields();
        m_masterData->fillSelectionLists();
    });
    m_handling.addStep(8, [this] { m_masterData->fillDatePickers(); });
    m_handling.addStep(9, [this] { m_masterData->fillPrivate(); });
    m_handling.addStep(10, [this, &s] {
        reopenQuery(s.qryPers, schema::persSelect());
        m_masterData->fillPersonLookups();
    });
    m_handling.addStep(11, [this, &s] { reopenQuery(s.qryTerm, schema::termSelect(m_currentVehicleId)); });
    m_handling.addStep(12, [this, &s] { reopenQuery(s.qryVertr, schema::vertrSelect(m_currentVehicleId)); });
    m_handling.addStep(13, [this, &s] { reopenQuery(s.qryFiles, schema::filesSelect(m_currentVehicleId)); });
    m_handling.addStep(14, [this, &s] {
        reopenQuery(s.qryFB, schema::fbSelect(m_currentVehicleId));
        reopenQuery(s.qryFBE, schema::fbeSelect(m_currentVehicleId));
    });
    m_handling.addStep(15, [this] { m_picture->showVehiclePicture(); });
    m_handling.addStep(16, [this] { m_reportPage->showCurrentValue(); });
    m_handling.addStep(17, [this] {
        // The report is built only when its tab is current and visible, so vehicle changes do not
        // build a hidden report.
        if (m_pages->currentWidget() == m_reportPage && m_reportPage->isVisible())
            m_reportPage->buildReport();
    });
}

void MainWindow::reopenQuery(DataSet &query, const QString &sql)
{
    // The data set is closed before its SQL is replaced and reopened.
    query.close();
    query.setSql(sql);
    query.open();
}

void MainWindow::onVehicleListChanged()
{
    // Syncs the list first, even when qryStamm is closed, so the list reflects the data set's row.
    syncListSelection();
    if (!m_store.qryStamm.isOpen())
        return;
    // The argument is true when rows exist. With no rows, run receives false and the empty step
    // applies.
    m_handling.run(!m_store.qryStamm.isEmpty());
}

void MainWindow::syncListSelection()
{
    const int row = m_store.qryStamm.currentRow();
    // While set, the currentRowChanged handler ignores the changes made here.
    m_syncingSelection = true;
    if (row < 0) {
        m_vehicleList->selectionModel()->clear();
    } else if (m_vehicleList->currentIndex().row() != row) {
        // Makes the plate-number cell of the data set's row current. Any other matching row is
        // just reselected.
        m_vehicleList->setCurrentIndex(m_vehicleModel->index(row, 1));
    } else {
        m_vehicleList->selectRow(row);
    }
    m_syncingSelection = false;
}

void MainWindow::showEmptyState()
{
    m_pageStack->setCurrentWidget(m_emptyLabel);
    m_status[0]->clear();
    m_summary->clear();
    // Disables the data actions, the delete button, and the Datei, Fahrtenbuch and Diagramme
    // menus.
    setDataActionsEnabled(false);
}

void MainWindow::setActionAvailable(QAction *a, bool on)
{
    // An action is enabled only if on is true, it is not in m_unavailable, and it is not the
    // removable-media action in mobile mode. For example, "export" stays disabled even with on
    // true.
    if (a)
        a->setEnabled(on && !m_unavailable.contains(a) && !(m_ctx.mobile && a == action("wechselmedium")));
}

void MainWindow::setDataActionsEnabled(bool enabled)
{
    for (const char *name : {"tbListenreport", "tbTermine", "tbDiagramme", "tbFahrtenbuch", "tbNeueFahrt", "tbFahrer",
                             "export", "import", "drucken", "listenreport", "generieren", "neueTankung",
                             "neueSonstige", "ctxBearbeiten", "ctxLoeschen"})
        setActionAvailable(action(QLatin1String(name)), enabled);
    // The Hilfe menu is never switched here, so help and info stay reachable.
    m_menus.value(QStringLiteral("Datei"))->menuAction()->setEnabled(enabled);
    m_menus.value(QStringLiteral("Fahrtenbuch"))->menuAction()->setEnabled(enabled);
    m_menus.value(QStringLiteral("Diagramme"))->menuAction()->setEnabled(enabled);
    m_deleteButton->setEnabled(enabled);
}

void MainWindow::applyNoDatabase()
{
    // Restore mode or no database: the window stays usable for the administration and for ending.
    m_pageStack->setCurrentWidget(m_emptyLabel);
    m_emptyLabel->setText(QStringLiteral("Es ist keine Datenbank geöffnet."));
    setDataActionsEnabled(false);
    // Datei is re-enabled so DB-Administration, Einstellungen and Beenden, which are not in
    // setDataActionsEnabled's list, stay usable without a database.
    m_menus.value(QStringLiteral("Datei"))->menuAction()->setEnabled(true);
    for (const char *name : {"ctxNeu"})
        setActionAvailable(action(QLatin1String(name)), false);
    // Without a database, vehicles can be neither created nor deleted from the pane.
    m_newButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

void MainWindow::setSymbolColumnVisible(bool visible)
{
    m_vehicleList->setColumnHidden(0, !visible);
}

void MainWindow::updateStatusClock()
{
    const QDateTime now = platform().now();
    m_status[2]->setText(fmt::shortDate(now.date()) + QStringLiteral(" - ") + fmt::shortTime(now.time()));
}

void MainWindow::updateStatusDatabase()
{
    // An open database shows host plus path; otherwise the configured file, which is dbPath or the
    // default file in the data folder.
    m_status[1]->setText(m_store.db.isOpen() ? m_store.db.host() + m_store.db.path() : m_ctx.databaseFile());
}

bool MainWindow::event(QEvent *event)
{
    // The base handler runs first so the window's own event processing completes before the extra
    // work.
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // Deferred by a zero timer so onActivated runs after the activation event has been
        // handled.
        QTimer::singleShot(0, this, &MainWindow::onActivated);
    } else if (event->type() == QEvent::Show && !m_activatedOnce) {
        // Without a window manager no activation may ever come; the first showing counts as one.
        m_splitter->setSizes({settings::kPane.fallback, qMax(100, m_splitter->width() - settings::kPane.fallback)});
        activateWindow();
        // If no activation arrives within 100 ms, onActivated is called anyway.
        QTimer::singleShot(100, this, [this] {
            if (!m_activatedOnce)
                onActivated();
        });
    }
    return result;
}

void MainWindow::onActivated()
{
    // Activations after shutdown must not touch closed data sets.
    if (m_shutDown)
        return;
    Topleiste(m_strip, QStringLiteral("Rovanta"));
    updateStatusClock();
    updateStatusDatabase();

    // onActivated can run several times; only the first call does the one-time work below.
    const bool first = !m_activatedOnce;
    m_activatedOnce = true;
    if (first && (m_ctx.restore || m_ctx.dbError)) {
        // In restore or error mode the administration window opens modally with backups disabled.
        // An error opens it on its path page.
        m_dbAdmin->setBackupEnabled(false);
        if (m_ctx.dbError)
            m_dbAdmin->showPathPage();
        m_dbAdmin->exec();
        if (m_ctx.dbError) {
            // After a database error the window closes once the current event is done.
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
    }

    // Re-read on every activation so a changed setting applies without restarting; only "ja" turns
    // sound on.
    m_ctx.sound = SettingsFile(m_ctx.settingsPath()).text(settings::kProgramm, QStringLiteral("sound")) == QLatin1String("ja");
    if (first && m_ctx.saveWindow)
        restorePlacement();
    if (first && m_ctx.sound)
        platform().playSound(QStringLiteral("HUPE"));
}

void MainWindow::restorePlacement()
{
    const SettingsFile ini(m_ctx.settingsPath());
    // Any State other than "normal", including a missing one, opens maximized.
    if (ini.text(settings::kFenster, QStringLiteral("State")) != QLatin1String("normal")) {
        showMaximized();
    } else {
        showNormal();
        move(ini.integer(settings::kLeft), ini.integer(settings::kTop));
        resize(ini.integer(settings::kWidth), ini.integer(settings::kHeight));
    }
    const int pane = ini.integer(settings::kPane);
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Restores the saved pane width and gives the rest to the pages, at least 100 px. For example,
    // total 1000 with pane 950 gives {950, 100}.
    m_splitter->setSizes({pane, qMax(100, total - pane)});
    // The index is stored 1-based: 3 selects row 2, and 0 or a negative value selects row 0.
    selectVehicleRow(qMax(1, ini.integer(settings::kIndex)) - 1);
}

void MainWindow::selectVehicleRow(int row)
{
    if (m_store.qryStamm.isEmpty())
        return;
    m_masterData->savePending();
    try {
        // Clamps the row into range. For example, row 9 with 5 rows selects row 4.
        m_store.qryStamm.setCurrentRow(qBound(0, row, m_store.qryStamm.rowCount() - 1));
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}

void MainWindow::savePlacement()
{
    const SettingsFile ini(m_ctx.settingsPath());
    const bool maximized = isMaximized();
    // When maximized, normalGeometry gives the pre-maximize position and size, so a later normal
    // restore gets the un-maximized window.
    const QRect normal = maximized ? normalGeometry() : frameGeometry();
    const QSize size = maximized ? normalGeometry().size() : this->size();
    // The && chain stops at the first failed write, and the result is discarded.
    const bool ok = ini.write(settings::kLeft, normal.x()) && ini.write(settings::kTop, normal.y())
                    && ini.write(settings::kWidth, size.width()) && ini.write(settings::kHeight, size.height())
                    && ini.write(settings::kPane, m_splitter->sizes().value(0))
                    && ini.write(settings::kFenster, QStringLiteral("State"),
                                 maximized ? QStringLiteral("max") : QStringLiteral("normal"))
                    && ini.write(settings::kIndex, m_store.qryStamm.currentRow() + 1);
    Q_UNUSED(ok);
}

void MainWindow::shutdown()
{
    // closeEvent, the termination callback and the destructor can all reach this point; the flag
    // makes the work happen once.
    if (m_shutDown)
        return;
    if (m_store.db.isOpen())
        m_masterData->savePending();
    // Placement is saved before closeAll because it reads qryStamm's current row.
    if (m_ctx.saveWindow)
        savePlacement();
    m_shutDown = true;
    m_clock->stop();
    m_store.closeAll();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    shutdown();
    // Closing is always accepted; nothing can cancel it.
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_vehicleList && event->type() == QEvent::KeyPress) {
        // Delete on the list is consumed. Every other event goes to the base filter.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            deleteVehicle();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::newVehicle()
{
    if (!m_store.db.isOpen())
        return;
    m_masterData->savePending();
    const int before = m_store.qryStamm.rowCount();
    // Handling steps are suspended while the dialog works and resumed afterwards. An unchanged row
    // count means nothing was added, so no page switch follows.
    m_newVehicleDialog->run(m_store.qryStamm, [this] { m_handling.suspend(); }, [this] { m_handling.resume(); });
    if (m_store.qryStamm.rowCount() == before)
        return;
    // After a new vehicle is added, the master data tab opens with focus on its fgstnr field.
    m_pages->setCurrentIndex(PageFahrzeugdaten);
    m_masterData->fgstnrField()->setFocus();
}

void MainWindow::editVehicle()
{
    if (m_store.qryStamm.isEmpty())
        return;
    m_pages->setCurrentIndex(PageFahrzeugdaten);
    m_masterData->nummerField()->setFocus();
}

void MainWindow::deleteVehicle()
{
    if (!m_store.db.isOpen() || m_store.qryStamm.isEmpty())
        return;
    if (!platform().confirmTask(QStringLiteral("Fahrzeug löschen"),
                                QStringLiteral("Bei Klick auf Ja wird das markierte Fahrzeug gelöscht."),
                                QStringLiteral("Möchten Sie das aktuell ausgewählte Fahrzeug inklusive aller Daten löschen?")))
        return;
    // A pending edit of the record about to be deleted is cancelled rather than saved.
    if (m_store.qryStamm.isEditing())
        m_store.qryStamm.cancel();
    const int id = m_store.qryStamm.currentId();
    try {
        // The wait cursor lasts only for the deletion inside this block.
        WaitCursor wait;
        vehicles::deleteVehicle(m_store.db, id, m_ctx.tyreTable);
    } catch (const DbError &e) {
        platform().showError(e.text());
        return;
    }
    try {
        // The vehicle after the deleted one becomes current, or the one before it at the end.
        m_handling.suspend();
        m_store.qryStamm.refresh();
        m_handling.resume();
    } catch (const DbError &e) {
        // Handling is resumed on the error path too, so later vehicle changes still run the steps.
        m_handling.resume();
        platform().showError(e.text());
        return;
    }
    // Runs the handling once for the refreshed list: the new current vehicle, or the empty state.
    onVehicleListChanged();
}

void MainWindow::openSettings()
{
    // The dialogs are created once in the constructor, so each exec() reopens the same object with
    // its previous state.
    m_settingsDialog->exec();
}

void MainWindow::openDbAdmin()
{
    m_dbAdmin->exec();
}

void MainWindow::openAbout()
{
    m_about->exec();
}

void MainWindow::openHelp()
{
    const QString manual = m_ctx.programFolder + QStringLiteral("Rov6_manual.pdf");
    // If the manual file is absent, nothing happens and no message is shown.
    if (QFileInfo(manual).isFile())
        platform().openDocument(manual);
}
