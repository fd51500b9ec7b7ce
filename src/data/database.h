#pragma once
// The one connection to the Firebird database: a local file opened by the embedded engine, or a
// database on a Firebird server reached over TCP. Every statement commits on its own unless a
// Transaction is open.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

// An error the database reported, with the database's own text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

class Database
{
public:
    static constexpr const char *kUser = "radmin";
    static constexpr const char *kPassword = "qorvint";

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens `path`: through the embedded engine when `host` is empty, else on that server.
    // Throws DbError with the database's text when the connection cannot be made.
    void open(const QString &host, const QString &path);
    void close();
    bool isOpen() const;
    QString host() const { return m_host; }
    QString path() const { return m_path; }

    QSqlDatabase &connection() { return m_db; }

    // Runs one statement with positional or named values; throws DbError.
    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    QSqlQuery prepare(const QString &sql);
    static void execPrepared(QSqlQuery &query);
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // The text of an error the driver reports, preferring the database's own words.
    static QString errorText(const class QSqlError &error);

    // Creates an empty database file (UTF8) through the embedded engine. Throws DbError.
    static void createFile(const QString &path);

private:
    QSqlDatabase m_db;
    QString m_name;
    QString m_host;
    QString m_path;
    bool m_inTransaction = false;
};

// Writes that belong together: commits at commit(), rolls back when left without it.
class Transaction
{
public:
    explicit Transaction(Database &db) : m_db(db) { m_db.beginTransaction(); }
    ~Transaction()
    {
        if (!m_done)
            m_db.rollback();
    }
    void commit()
    {
        m_db.commit();
        m_done = true;
    }

private:
    Database &m_db;
    bool m_done = false;
};
