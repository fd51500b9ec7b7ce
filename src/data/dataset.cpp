/*
 * Keeps one table's rows in memory as read by its base select, with a current row and a state of
 * Inactive, Browse, Edit or Insert. setValue changes only the in-memory row. post writes it with
 * the schema's insert or update statement, and cancel restores it from the snapshot edit took.
 * Signals tell views when rows were reread, one row changed, or the current row moved.
 */
#include "dataset.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

DataSet::DataSet(Database &db, schema::TableId table, const QString &objectName, QObject *parent)
    : QObject(parent), m_db(db), m_tableId(table), m_sql(schema::table(table).baseSelect)
{
    setObjectName(objectName);
}

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// Everything is built in locals and assigned at the end, so a failing query, which throws from
// exec, leaves the previous rows, columns and types in place. Names are upper-cased; with
// duplicate names the first column wins.
void DataSet::readRows()
{
    QSqlQuery query = m_db.exec(m_sql);
    const QSqlRecord record = query.record();
    QStringList columns;
    QHash<QString, int> index;
    QVector<QMetaType> types;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i).toUpper();
        columns << name;
        if (!index.contains(name))
            index.insert(name, i);
        types << record.field(i).metaType();
    }
    QVector<Row> rows;
    const int n = record.count();
    while (query.next()) {
        Row row(n);
        for (int i = 0; i < n; ++i)
            row[i] = query.value(i);
        rows.append(std::move(row));
    }
    m_columns = columns;
    m_columnIndex = index;
    m_columnTypes = types;
    m_rows = std::move(rows);
}

void DataSet::open()
{
    if (isOpen())
        return;
    readRows();
    m_current = m_rows.isEmpty() ? -1 : 0;
    setState(State::Browse);
    emit rowsReset();
    emit changed();
}

void DataSet::close()
{
    m_rows.clear();
    m_current = -1;
    m_original.clear();
    setState(State::Inactive);
    emit rowsReset();
}

void DataSet::reopen()
{
    close();
    open();
}

void DataSet::refresh()
{
    // After the reread the same record is found again by its ID; if it is gone, the old index is
    // clamped, e.g. row 7 with 5 rows left becomes row 4.
    const int id = currentId();
    const int oldRow = m_current;
    readRows();
    m_original.clear();
    // With no current row, locate() treats any match as a move and emits changed.
    m_current = -1;
    if (id >= 0 && locate(QStringLiteral("ID"), id)) {
        // locate() has set the row
    } else if (!m_rows.isEmpty()) {
        m_current = qBound(0, oldRow, rowCount() - 1);
    }
    setState(State::Browse);
    emit rowsReset();
    emit changed();
}

void DataSet::setCurrentRow(int row)
{
    if (m_rows.isEmpty())
        row = -1;
    else
        row = qBound(0, row, rowCount() - 1);
    if (row == m_current)
        return;
    // Leaving a row saves what was changed in it.
    if (isEditing())
        post();
    // post() after an insert rereads the rows, so their count may differ and the target is clamped
    // again.
    if (m_rows.isEmpty())
        row = -1;
    else
        row = qBound(0, row, rowCount() - 1);
    m_current = row;
    emit changed();
}

bool DataSet::locate(const QString &column, const QVariant &value)
{
    const int c = columnIndex(column);
    if (c < 0)
        return false;
    for (int r = 0; r < rowCount(); ++r) {
        // The first row whose value equals the given one wins; changed is emitted only when the
        // current row moves.
        if (m_rows.at(r).at(c) == value) {
            if (r != m_current) {
                m_current = r;
                emit changed();
            }
            return true;
        }
    }
    return false;
}

int DataSet::columnIndex(const QString &column) const
{
    return m_columnIndex.value(column.toUpper(), -1);
}

QVariant DataSet::value(const QString &column) const
{
    if (m_current < 0)
        return QVariant();
    return value(m_current, column);
}

QVariant DataSet::value(int row, const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row >= rowCount())
        return QVariant();
    return m_rows.at(row).at(c);
}

int DataSet::currentId() const
{
    const QVariant id = value(QStringLiteral("ID"));
    return id.isNull() ? -1 : id.toInt();
}

void DataSet::edit()
{
    if (isEditing())
        return;
    if (m_state == State::Inactive || m_current < 0)
        throw DbError(QStringLiteral("%1: kein Datensatz zum Bearbeiten vorhanden.").arg(objectName()));
    // The snapshot serves cancel() and supplies the old ID the update uses to find the row.
    m_original = m_rows.at(m_current);
    setState(State::Edit);
}

void DataSet::setValue(const QString &column, const QVariant &value)
{
    const int c = columnIndex(column);
    if (c < 0)
        throw DbError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(objectName(), column));
    if (!isEditing())
        edit();
    // A value is converted to the column's type from the query when possible, e.g. the text "12"
    // for an integer column becomes 12. If conversion fails the value is stored as given.
    QVariant v = value;
    if (v.isValid() && !v.isNull() && c < m_columnTypes.size() && m_columnTypes.at(c).isValid()
        && v.metaType() != m_columnTypes.at(c) && v.canConvert(m_columnTypes.at(c))) {
        QVariant converted = v;
        if (converted.convert(m_columnTypes.at(c)))
            v = converted;
    }
    m_rows[m_current][c] = v;
    emit rowUpdated(m_current);
}

void DataSet::append()
{
    if (m_state == State::Inactive)
        open();
    // A pending edit is discarded, not posted, before the new row is added.
    if (isEditing())
        cancel();
    m_rowBeforeInsert = m_current;
    m_rows.append(Row(m_columns.size()));
    m_current = rowCount() - 1;
    m_original.clear();
    setState(State::Insert);
    emit rowsReset();
    emit changed();
}

void DataSet::bindRow(QSqlQuery &query, const Row &row)
{
    for (const QString &column : table().insertColumns) {
        const int c = columnIndex(column);
        QVariant v = c >= 0 ? row.at(c) : QVariant();
        if (v.isValid() && v.metaType().id() == QMetaType::QString && v.toString().isEmpty()
            && c < m_columnTypes.size() && m_columnTypes.at(c).id() != QMetaType::QString)
            v = QVariant(); // an empty text in a number or date column is "no value"
        query.bindValue(QLatin1Char(':') + column, v);
    }
}

void DataSet::post()
{
    if (m_state == State::Insert) {
        // IDs present before the insert. After the reread the new row is the one with the largest
        // ID not among them, e.g. known 3 and 5 with reread 3, 5 and 9 gives the row with 9.
        // Without such a row the last row becomes current.
        QSet<int> known;
        const int idColumn = columnIndex(QStringLiteral("ID"));
        for (int r = 0; r < rowCount(); ++r)
            if (r != m_current && idColumn >= 0)
                known.insert(m_rows.at(r).at(idColumn).toInt());
        QSqlQuery query = m_db.prepare(schema::insertStatement(table()));
        bindRow(query, m_rows.at(m_current));
        Database::execPrepared(query);
        // Only a fresh read tells the ID the database gave the row.
        readRows();
        m_original.clear();
        int newRow = -1, newId = -1;
        for (int r = 0; r < rowCount(); ++r) {
            const int id = idColumn >= 0 ? m_rows.at(r).at(idColumn).toInt() : -1;
            if (!known.contains(id) && id > newId) {
                newId = id;
                newRow = r;
            }
        }
        m_current = newRow >= 0 ? newRow : (m_rows.isEmpty() ? -1 : rowCount() - 1);
        setState(State::Browse);
        emit rowsReset();
        emit changed();
        return;
    }
    if (m_state == State::Edit) {
        QSqlQuery query = m_db.prepare(schema::updateStatement(table()));
        bindRow(query, m_rows.at(m_current));
        // The ID from the snapshot finds the stored row even if the edit changed the ID column.
        query.bindValue(QStringLiteral(":OLD_ID"), m_original.value(columnIndex(QStringLiteral("ID"))));
        Database::execPrepared(query);
        m_original.clear();
        setState(State::Browse);
        emit rowUpdated(m_current);
        emit changed();
    }
}

void DataSet::cancel()
{
    if (m_state == State::Insert) {
        m_rows.removeAt(m_current);
        // Back to the row that was current before the append.
        m_current = m_rows.isEmpty() ? -1 : qBound(0, m_rowBeforeInsert, rowCount() - 1);
        setState(State::Browse);
        emit rowsReset();
        emit changed();
    } else if (m_state == State::Edit) {
        m_rows[m_current] = m_original;
        m_original.clear();
        setState(State::Browse);
        emit rowUpdated(m_current);
        emit changed();
    }
}

void DataSet::deleteCurrent()
{
    // An unsaved new row is only dropped from memory; no delete statement runs.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        return;
    // Cancelling first restores the stored ID that the delete binds.
    if (m_state == State::Edit)
        cancel();
    QSqlQuery query = m_db.prepare(schema::deleteStatement(table()));
    query.bindValue(QStringLiteral(":OLD_ID"), value(QStringLiteral("ID")));
    Database::execPrepared(query);
    m_rows.removeAt(m_current);
    // Deleting the last of three rows leaves row 1 current; deleting the only row leaves -1.
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
    emit rowsReset();
    emit changed();
}

void DataSet::execSql(const QString &sql)
{
    // The in-memory rows stay as they were after this statement.
    m_db.exec(sql);
}
