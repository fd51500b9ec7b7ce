#pragma once
// The database administration window "Datensicherung". For now it offers the page
// "Datenbank-Pfad": where the database lives, and a way to name another one.

#include <QDialog>

struct AppContext;
class Database;
class HeaderStrip;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class DbAdminWindow : public QDialog
{
    Q_OBJECT
public:
    DbAdminWindow(AppContext &ctx, Database &db, QWidget *parent = nullptr);

    // The start-up paths open the window with the backup disabled, on the path page after a
    // failed connection.
    void setBackupEnabled(bool enabled);
    void showPathPage();

    QLineEdit *serverField() const { return m_server; }
    QLineEdit *pathField() const { return m_path; }
    QLabel *fullPathLabel() const { return m_fullPath; }
    QPushButton *okButton() const { return m_ok; }
    QTabWidget *pages() const { return m_pages; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reset();
    void applyPath();

    AppContext &m_ctx;
    Database &m_db;
    HeaderStrip *m_strip;
    QTabWidget *m_pages;
    QLineEdit *m_server;
    QLineEdit *m_path;
    QLabel *m_fullPath;
    QPushButton *m_ok;
    bool m_backupEnabled = true;
};
