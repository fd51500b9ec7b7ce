#pragma once
// The page "Kosten" of the main window: the buttons for a new fill-up and a new other cost, and
// the cost list on the sub-pages "Alle Kosten", "Kraftstoffkosten" and "Sonstige Kosten". It owns
// the cost dialogs and the fuel-data generator, and refreshes the summary panel.

#include "data/schema.h"

#include <QWidget>
#include <functional>

class DataSet;
class DataStore;
class FuelDialog;
class FuelGeneratorWindow;
class OtherCostDialog;
class QAction;
class QPushButton;
class QTabWidget;
class QTableView;
class SummaryPanel;

class CostsPage : public QWidget
{
    Q_OBJECT
public:
    // `vehicleId` tells the current vehicle ID of the main window.
    CostsPage(DataStore &store, SummaryPanel *summary, std::function<int()> vehicleId, QWidget *parent = nullptr);

    // The panel the summary is shown in (it may be created after the page).
    void setSummaryPanel(SummaryPanel *summary) { m_summary = summary; }
    DataStore &store() const { return m_store; }
    int vehicleId() const;
    // "NUMMER/ BEZ" of the current vehicle, the title of the cost windows.
    QString vehicleCaption() const;
    // A figure of the summary panel as shown.
    QString summaryText(int figure) const;

    schema::CostPage shownPage() const;
    void showPage(schema::CostPage page);

    // Reopens the cost list with the select of the sub-page shown, on its newest entry.
    void reload();
    // Recomputes the nine summary figures of the current vehicle.
    void refreshSummary();

    // What the buttons, keys and menus call.
    void newFuelEntry();
    void newOtherEntry();
    void newEntryOnPage(); // "Neuen Eintrag eingeben": the kind of the page shown
    void editEntry();
    // Asks and deletes the current entry; `deleteKey` picks the question of the Delete key.
    void deleteEntry(bool deleteKey = false);
    void openGenerator();

    // After a dialog saved an entry: the list reloaded on that entry, the summary refreshed.
    void entrySaved(int id);
    // After an entry was deleted: the summary refreshed.
    void entryDeleted();

    // Widgets the tests reach.
    QTableView *grid(schema::CostPage page) const;
    QTabWidget *subPages() const { return m_tabs; }
    QAction *contextAction(const QString &name) const;
    FuelDialog *fuelDialog() const { return m_fuelDialog; }
    OtherCostDialog *otherCostDialog() const { return m_otherDialog; }
    FuelGeneratorWindow *generatorWindow() const { return m_generator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *makeGrid(schema::CostPage page);
    void syncSelection();
    bool hasVehicle() const;
    DataSet &list() const;

    DataStore &m_store;
    SummaryPanel *m_summary;
    std::function<int()> m_vehicleId;
    QPushButton *m_newFuel = nullptr;
    QPushButton *m_newOther = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTableView *m_grids[3] = {};
    QAction *m_edit = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_new = nullptr;
    QAction *m_print = nullptr;
    bool m_syncing = false;
    FuelDialog *m_fuelDialog = nullptr;
    OtherCostDialog *m_otherDialog = nullptr;
    FuelGeneratorWindow *m_generator = nullptr;
};
