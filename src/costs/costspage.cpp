/*
 * Builds the "Kosten" page: two buttons for new entries, three table views on sub-pages, and one
 * context menu of four actions that all grids share. Every grid has its own model, but each model
 * reads the same query object, m_store.qryData. Switching the sub-page reloads that object with
 * the select of the page shown. The list's current row and the shown grid's selection follow each
 * other both ways, and m_syncing stops the echo between them. The dialogs call entrySaved or
 * entryDeleted when they finish, and DbError is caught here and shown instead of being passed on.
 */
#include "costspage.h"

#include "costs/costlist.h"
#include "costs/fueldialog.h"
#include "costs/fuelgeneratorwindow.h"
#include "costs/othercostdialog.h"
#include "costs/summary.h"
#include "costs/coststore.h"
#include "costs/summarypanel.h"
#include "common/widgetsui.h"
#include "data/datasetgridmodel.h"
#include "data/datastore.h"
#include "data/vehicles.h"
#include "platform/platform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using schema::CostPage;

namespace {

// Object names of the grids, indexed by int(page) in the tab order All, Fuel, Other; shownPage and
// showPage use these same numbers as tab indexes.
const char *const kGridNames[3] = {"gridAlle", "gridKraftstoff", "gridSonstige"};

// The header title, the qryData field, the text formatter and the optional alignment of each
// column of a sub-page. makeGrid picks widths by comparing these titles, so renaming a title
// changes the widths too. The final empty list is reached only for a value outside the three
// pages.
QList<DataSetGridModel::Column> columnsOf(CostPage page)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const DataSetGridModel::Column datum{QStringLiteral("Datum"), QStringLiteral("DATUM"), dateText};
    const DataSetGridModel::Column km{QStringLiteral("Tachostand"), QStringLiteral("KMSTND"), wholeNumberText, right};
    const DataSetGridModel::Column preis{QStringLiteral("Preis"), QStringLiteral("PREIS"), amountText, right};
    const DataSetGridModel::Column menge{QStringLiteral("Menge"), QStringLiteral("LITER"), amountText, right};
    const DataSetGridModel::Column verbrauch{QStringLiteral("Verbrauch"), QStringLiteral("VERBRAUCH"), amountText, right};
    const DataSetGridModel::Column text{QStringLiteral("Text"), QStringLiteral("TEXT"), plainText};
    switch (page) {
    case CostPage::All:
        return {datum, km, preis, menge, verbrauch, text};
    case CostPage::Fuel:
        return {datum,
                km,
                preis,
                menge,
                {QStringLiteral("voll"), QStringLiteral("VOLL"), plainText, Qt::AlignCenter},
                {QStringLiteral("gefahren"), QStringLiteral("GEFKM"), wholeNumberText, right},
                verbrauch};
    case CostPage::Other:
        return {datum, km, preis, text};
    }
    return {};
}

} // namespace

// The grid context menu needs the actions when it opens. The currentChanged connection is made
// only after the three tabs exist, so making the first tab current while adding it does not reload
// the list during construction.
CostsPage::CostsPage(DataStore &store, SummaryPanel *summary, std::function<int()> vehicleId, QWidget *parent)
    : QWidget(parent), m_store(store), m_summary(summary), m_vehicleId(std::move(vehicleId))
{
    setObjectName(QStringLiteral("KostenPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *buttons = new QHBoxLayout;
    m_newFuel = new QPushButton(QStringLiteral("Neue Tankeingabe"), this);
    m_newFuel->setObjectName(QStringLiteral("neueTankeingabe"));
    m_newFuel->setToolTip(QStringLiteral("Neue Tankdaten eingeben [F3]"));
    m_newOther = new QPushButton(QStringLiteral("Neue Sonstige-Kosten-Eingabe"), this);
    m_newOther->setObjectName(QStringLiteral("neueSonstigeEingabe"));
    m_newOther->setToolTip(QStringLiteral("Neue Sonstige Daten eingeben [F4]"));
    connect(m_newFuel, &QPushButton::clicked, this, &CostsPage::newFuelEntry);
    connect(m_newOther, &QPushButton::clicked, this, &CostsPage::newOtherEntry);
    buttons->addWidget(m_newFuel);
    buttons->addWidget(m_newOther);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The context menu of the three grids.
    auto makeAction = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_edit = makeAction("eintragEditieren", QStringLiteral("Eintrag editieren"));
    m_delete = makeAction("eintragLoeschen", QStringLiteral("Eintrag löschen"));
    m_new = makeAction("neuerEintrag", QStringLiteral("Neuen Eintrag eingeben"));
    m_print = makeAction("listeDrucken", QStringLiteral("Liste drucken"));
    m_print->setEnabled(false); // printing comes with the report engine
    m_new->setEnabled(false);   // "Alle Kosten" is shown first
    connect(m_edit, &QAction::triggered, this, &CostsPage::editEntry);
    connect(m_delete, &QAction::triggered, this, [this] { deleteEntry(false); });
    connect(m_new, &QAction::triggered, this, &CostsPage::newEntryOnPage);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("costPages"));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    m_tabs->addTab(makeGrid(CostPage::All), QStringLiteral("Alle Kosten"));
    m_tabs->addTab(makeGrid(CostPage::Fuel), QStringLiteral("Kraftstoffkosten"));
    m_tabs->addTab(makeGrid(CostPage::Other), QStringLiteral("Sonstige Kosten"));
    layout->addWidget(m_tabs, 1);
    // A different sub-page means a different select over the same data set, so the list is
    // reopened. "Neuen Eintrag eingeben" is enabled only off "Alle Kosten", because newEntryOnPage
    // does nothing there.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        m_new->setEnabled(shownPage() != CostPage::All);
        reload();
    });

    // Whenever qryData changes, for example after a reload, locate or delete, the shown grid is
    // moved to the list's current row again.
    connect(&m_store.qryData, &DataSet::changed, this, &CostsPage::syncSelection);

    // The dialogs and the generator get this page as their host and reach the store, the vehicle
    // ID and the summary through it.
    m_fuelDialog = new FuelDialog(*this);
    m_otherDialog = new OtherCostDialog(*this);
    m_generator = new FuelGeneratorWindow(*this);
}

// Each grid gets its own DataSetGridModel over qryData, so all three show whatever select is
// loaded; only the shown grid moves the list's current row.
QTableView *CostsPage::makeGrid(CostPage page)
{
    auto *view = new QTableView(this);
    view->setObjectName(QLatin1String(kGridNames[int(page)]));
    const QList<DataSetGridModel::Column> columns = columnsOf(page);
    auto *model = new DataSetGridModel(m_store.qryData, columns, view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(22);
    view->horizontalHeader()->setHighlightSections(false);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    const QFontMetrics fm(view->font());
    for (int c = 0; c < columns.size(); ++c) {
        const QString &title = columns.at(c).title;
        // Datum keeps the width of "00.00.00000" plus 12. Tachostand and voll get their sample
        // text plus 24. Every other column gets the width of "Verbrauch" plus 24; for Text that is
        // only its starting width, since it then stretches.
        int width = fm.horizontalAdvance(QStringLiteral("00.00.00000")) + 12;
        if (title == QLatin1String("Tachostand"))
            width = fm.horizontalAdvance(QStringLiteral("Tachostand")) + 24;
        else if (title == QLatin1String("voll"))
            width = fm.horizontalAdvance(QStringLiteral("nein")) + 24;
        else if (title != QLatin1String("Datum"))
            width = fm.horizontalAdvance(QStringLiteral("Verbrauch")) + 24;
        view->setColumnWidth(c, width);
        // The text takes whatever width the other columns leave.
        if (title == QLatin1String("Text"))
            view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives on the stack, and exec blocks until it closes; the actions belong to the
    // page, so the menu does not delete them.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(m_edit);
        menu.addAction(m_delete);
        menu.addAction(m_new);
        menu.addSeparator();
        menu.addAction(m_print);
        menu.exec(view->viewport()->mapToGlobal(pos));
    });
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            editEntry();
    });
    // A grid's row change is ignored in four cases: while syncSelection itself sets the row, for
    // an invalid index, for a hidden grid, and when the list already stands on that row. If moving
    // the list fails, the error is shown and the grid is put back on the list's row.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, view](const QModelIndex &current) {
        if (m_syncing || !current.isValid() || view != m_tabs->currentWidget())
            return;
        if (current.row() == list().currentRow())
            return;
        try {
            list().setCurrentRow(current.row());
        } catch (const DbError &e) {
            platform().showError(e.text());
            syncSelection();
        }
    });
    // Only the "Alle Kosten" grid gets the filter, so the Delete key deletes from that grid alone.
    if (page == CostPage::All)
        view->installEventFilter(this);
    m_grids[int(page)] = view;
    return view;
}

DataSet &CostsPage::list() const
{
    return m_store.qryData;
}

int CostsPage::vehicleId() const
{
    // With no callback the ID is 0, which hasVehicle treats as no vehicle.
    return m_vehicleId ? m_vehicleId() : 0;
}

bool CostsPage::hasVehicle() const
{
    return m_store.db.isOpen() && vehicleId() > 0;
}

QString CostsPage::vehicleCaption() const
{
    return vehicles::caption(m_store.qryStamm.value(QStringLiteral("NUMMER")).toString(),
                             m_store.qryStamm.value(QStringLiteral("BEZ")).toString());
}

QString CostsPage::summaryText(int figure) const
{
    return m_summary ? m_summary->text(SummaryPanel::Figure(figure)) : QString();
}

CostPage CostsPage::shownPage() const
{
    // qBound maps the index -1 of a tab widget without a current tab to 0, which is "Alle Kosten".
    return CostPage(qBound(0, m_tabs->currentIndex(), 2));
}

void CostsPage::showPage(CostPage page)
{
    m_tabs->setCurrentIndex(int(page));
}

QTableView *CostsPage::grid(CostPage page) const
{
    return m_grids[int(page)];
}

QAction *CostsPage::contextAction(const QString &name) const
{
    // Looks the action up by object name, for example "listeDrucken"; an unknown name gives
    // nullptr.
    for (QAction *a : {m_edit, m_delete, m_new, m_print})
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// A list row outside the model's range, such as -1 on an empty list, clears the selection.
// m_syncing stays true while the index is set, so the currentRowChanged handler does not write the
// row back to the list.
void CostsPage::syncSelection()
{
    QTableView *view = grid(shownPage());
    const int row = list().currentRow();
    m_syncing = true;
    if (row < 0 || row >= view->model()->rowCount()) {
        view->selectionModel()->clear();
    } else {
        const QModelIndex index = view->model()->index(row, 0);
        view->setCurrentIndex(index);
        view->scrollTo(index);
    }
    m_syncing = false;
}

// Does nothing without an open database and a vehicle. A failed reload is shown, and the grid is
// still synced to whatever row the list holds.
void CostsPage::reload()
{
    if (!hasVehicle())
        return;
    try {
        costs::reloadCostList(list(), shownPage(), vehicleId());
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
    syncSelection();
}

// DbError from loading is not caught here; entrySaved and entryDeleted catch it. The entries come
// from summaryEntries, which gets the database, the current list and the vehicle ID.
void CostsPage::refreshSummary()
{
    if (!m_summary || !hasVehicle())
        return;
    const int id = vehicleId();
    // The tank capacity as the vehicle list holds it, edits of the master data included.
    int tank = 0;
    if (m_store.qryStamm.currentId() == id)
        tank = m_store.qryStamm.value(QStringLiteral("TINH")).toInt();
    else
        tank = costs::loadVehicleFigures(m_store.db, id).tankCapacity;
    m_summary->showSummary(costs::computeSummary(costs::summaryEntries(m_store.db, list(), id), tank));
}

void CostsPage::newFuelEntry()
{
    if (hasVehicle())
        m_fuelDialog->run(QStringLiteral("neu"));
}

void CostsPage::newOtherEntry()
{
    if (hasVehicle())
        m_otherDialog->run(QStringLiteral("neu"));
}

void CostsPage::newEntryOnPage()
{
    switch (shownPage()) {
    case CostPage::Fuel:
        newFuelEntry();
        break;
    case CostPage::Other:
        newOtherEntry();
        break;
    case CostPage::All:
        break;
    }
}

void CostsPage::editEntry()
{
    // An entry whose ART is "t" opens the fuel dialog; every other ART opens the dialog for other
    // costs.
    if (!hasVehicle() || list().isEmpty() || list().currentRow() < 0)
        return;
    if (list().value(QStringLiteral("ART")).toString() == QLatin1String("t"))
        m_fuelDialog->run(QStringLiteral("edit"));
    else
        m_otherDialog->run(QStringLiteral("edit"));
}

void CostsPage::deleteEntry(bool deleteKey)
{
    if (!hasVehicle() || list().isEmpty() || list().currentRow() < 0)
        return;
    // The two questions differ only in the blank before "?"; the Delete key's text has it.
    const QString question = deleteKey ? QStringLiteral("Möchten Sie den ausgewählten Eintrag löschen ?")
                                       : QStringLiteral("Möchten Sie den ausgewählten Eintrag löschen?");
    if (!platform().askYesNo(question))
        return;
    // The wait cursor is scoped to the try block, so it is gone before an error box shows. Syncing
    // and the summary refresh run even after a failed delete.
    try {
        WaitCursor wait;
        costs::deleteCostEntry(list(), m_store.db);
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
    syncSelection();
    entryDeleted();
}

void CostsPage::openGenerator()
{
    if (hasVehicle())
        m_generator->run();
}

// Reloads with the sub-page shown and locates the saved entry by ID so it becomes current; an ID
// of 0 or less leaves the list where the reload put it. The first error skips the remaining steps.
void CostsPage::entrySaved(int id)
{
    try {
        costs::reloadCostList(list(), shownPage(), vehicleId());
        if (id > 0)
            list().locate(QStringLiteral("ID"), id);
        syncSelection();
        refreshSummary();
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}

void CostsPage::entryDeleted()
{
    try {
        refreshSummary();
    } catch (const DbError &e) {
        platform().showError(e.text());
    }
}

// Returning true consumes the Delete key, so the view does not also handle it.
bool CostsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid(CostPage::All) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteEntry(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
