#pragma once
// A query object: a select whose rows are held in memory, a current row, and the fixed insert,
// update and delete statements of its table. Dialogs append a row to, or edit the current row of,
// the main window's query objects and post or cancel it there.

#include "database.h"
#include "schema.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <QVector>

class DataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Row = QVector<QVariant>;

    DataSet(Database &db, schema::TableId table, const QString &objectName, QObject *parent = nullptr);

    const schema::Table &table() const { return schema::table(m_tableId); }
    schema::TableId tableId() const { return m_tableId; }

    void setSql(const QString &sql) { m_sql = sql; }
    const QString &sql() const { return m_sql; }

    // Runs the select and reads its rows; does nothing when already open. Throws DbError.
    void open();
    void close();
    // Closes and opens again with the current select.
    void reopen();
    // Reads the rows again and stays on the row with the same ID where it still exists.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int currentRow() const { return m_current; }
    // Moves to a row; a pending change of the row it leaves is posted first.
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last() { setCurrentRow(rowCount() - 1); }
    // Moves to the first row whose column equals the value; false when there is none.
    bool locate(const QString &column, const QVariant &value);

    QStringList columns() const { return m_columns; }
    int columnIndex(const QString &column) const;
    QVariant value(const QString &column) const;
    QVariant value(int row, const QString &column) const;
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }
    const Row &row(int row) const { return m_rows.at(row); }
    const QVector<Row> &rows() const { return m_rows; }
    int currentId() const;

    // Sets a column of the current row, putting the row into editing first when needed.
    void setValue(const QString &column, const QVariant &value);
    void edit();
    // Appends an empty row and makes it current, in insert state.
    void append();
    // Writes the pending row with the insert or update statement. After an insert the rows are
    // read again so that the new row, with the ID the database gave it, is current.
    void post();
    void cancel();
    // Deletes the current row with the delete statement.
    void deleteCurrent();
    // Runs a statement of the caller's through this query object's connection.
    void execSql(const QString &sql);

signals:
    // The current row changed: another row, the rows read again, a row posted or cancelled.
    void changed();
    // The rows were read again (the grids reset).
    void rowsReset();
    // One row's values changed.
    void rowUpdated(int row);
    void stateChanged();

private:
    void readRows();
    void bindRow(QSqlQuery &query, const Row &row);
    void setState(State state);

    Database &m_db;
    schema::TableId m_tableId;
    QString m_sql;
    State m_state = State::Inactive;
    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // upper-case name -> position
    QVector<QMetaType> m_columnTypes;
    QVector<Row> m_rows;
    int m_current = -1;
    Row m_original; // the row as read, while editing
    int m_rowBeforeInsert = -1;
};
