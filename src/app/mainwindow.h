#pragma once
// The main window: vehicle list, the nine pages, the summary panel, menus, toolbar and status bar.
// It owns the connection and the query objects and runs the vehicle-change handling.

#include "app/appcontext.h"
#include "app/vehiclechange.h"
#include "data/datastore.h"

#include <QMainWindow>
#include <QSet>

class AboutDialog;
class CostsPage;
class DataSetGridModel;
class DbAdminWindow;
class HeaderStrip;
class MasterDataPage;
class NewVehicleDialog;
class OptionalDateEdit;
class PicturePage;
class ReportPage;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTimer;
class QToolBar;
class SettingsDialog;
class SummaryPanel;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Creating the main window runs the start-up preparation.
    MainWindow(AppContext &ctx, DataStore &store, const QStringList &args, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The whole program: main window, event loop, shutdown. Returns the exit code.
    static int runProgram(const QStringList &args);

    AppContext &context() { return m_ctx; }
    DataStore &store() { return m_store; }
    VehicleChangeHandling &vehicleChange() { return m_handling; }
    int currentVehicleId() const { return m_currentVehicleId; }

    // What happens each time the window becomes active (public so tests can drive it).
    void onActivated();
    bool firstActivationDone() const { return m_activatedOnce; }

    // Actions of menus, toolbar and lists.
    void newVehicle();
    void deleteVehicle();
    void editVehicle();
    void openSettings();
    void openDbAdmin();
    void openAbout();
    void openHelp();
    // Selects the vehicle at a list position (0 = first).
    void selectVehicleRow(int row);
    void setSymbolColumnVisible(bool visible);

    // Widgets tests look at.
    QTableView *vehicleList() const { return m_vehicleList; }
    QTabWidget *pages() const { return m_pages; }
    QLabel *emptyLabel() const { return m_emptyLabel; }
    QStackedWidget *pageArea() const { return m_pageStack; }
    SummaryPanel *summaryPanel() const { return m_summary; }
    CostsPage *costsPage() const { return m_costs; }
    MasterDataPage *masterDataPage() const { return m_masterData; }
    PicturePage *picturePage() const { return m_picture; }
    ReportPage *reportPage() const { return m_reportPage; }
    QLabel *statusField(int field) const { return m_status[field - 1]; }
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &title) const;
    SettingsDialog *settingsDialog() const { return m_settingsDialog; }
    NewVehicleDialog *newVehicleDialog() const { return m_newVehicleDialog; }
    DbAdminWindow *dbAdminWindow() const { return m_dbAdmin; }
    AboutDialog *aboutDialog() const { return m_about; }
    QSplitter *splitter() const { return m_splitter; }
    HeaderStrip *headerStrip() const { return m_strip; }

    // Shutdown: placement, query objects, connection (also run by closeEvent).
    void shutdown();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolbar();
    void buildCentral();
    void buildStatusBar();
    void registerVehicleChangeSteps();
    void onVehicleListChanged();
    void showEmptyState();
    void setDataActionsEnabled(bool enabled);
    void setActionAvailable(QAction *action, bool on);
    void updateStatusClock();
    void updateStatusDatabase();
    void restorePlacement();
    void savePlacement();
    void applyNoDatabase();
    void syncListSelection();
    void reopenQuery(DataSet &query, const QString &sql);

    AppContext &m_ctx;
    DataStore &m_store;
    VehicleChangeHandling m_handling;
    int m_currentVehicleId = 0;
    bool m_activatedOnce = false;
    bool m_shutDown = false;
    bool m_syncingSelection = false;

    HeaderStrip *m_strip = nullptr;
    QToolBar *m_toolbar = nullptr;
    QSplitter *m_splitter = nullptr;
    QTableView *m_vehicleList = nullptr;
    DataSetGridModel *m_vehicleModel = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QStackedWidget *m_pageStack = nullptr;
    QTabWidget *m_pages = nullptr;
    QLabel *m_emptyLabel = nullptr;
    SummaryPanel *m_summary = nullptr;
    CostsPage *m_costs = nullptr;
    MasterDataPage *m_masterData = nullptr;
    PicturePage *m_picture = nullptr;
    ReportPage *m_reportPage = nullptr;
    QLabel *m_status[3] = {};
    QTimer *m_clock = nullptr;

    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QSet<QAction *> m_unavailable; // their windows do not exist yet

    SettingsDialog *m_settingsDialog = nullptr;
    NewVehicleDialog *m_newVehicleDialog = nullptr;
    DbAdminWindow *m_dbAdmin = nullptr;
    AboutDialog *m_about = nullptr;
};
