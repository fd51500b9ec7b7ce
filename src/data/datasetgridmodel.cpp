/*
 * Presents a DataSet as a read-only table in which each grid column names a query column. The name
 * is resolved once to a position in m_fieldIndex, and again whenever the query reads its rows
 * anew. rowsReset resets the whole model and rowUpdated repaints a single row. Display text comes
 * from the column's format function or from plainText, and an extra function may answer any role
 * before the defaults. The free functions at the end turn values into the grids' display texts,
 * giving empty text for a null or invalid value.
 */
#include "datasetgridmodel.h"

#include "common/formats.h"
#include "data/dataset.h"

DataSetGridModel::DataSetGridModel(DataSet &data, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_data(data), m_columns(std::move(columns))
{
    // m_fieldIndex must be filled before any view asks for data, since text() reads positions only
    // from it.
    resolveFields();
    // Positions are looked up again between begin and end of the reset, so views never combine the
    // new rows with indices resolved for the old column list.
    connect(&m_data, &DataSet::rowsReset, this, [this] {
        beginResetModel();
        resolveFields();
        endResetModel();
    });
    connect(&m_data, &DataSet::rowUpdated, this, [this](int row) {
        // A row outside the grid, such as -1 while no row exists, is ignored instead of producing
        // invalid indices.
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DataSetGridModel::resolveFields()
{
    m_fieldIndex.clear();
    // A column with an empty field gets -1 and shows blank text; it can still supply values
    // through its extra function.
    for (const Column &c : m_columns)
        m_fieldIndex << (c.field.isEmpty() ? -1 : m_data.columnIndex(c.field));
}

int DataSetGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_data.rowCount();
}

int DataSetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DataSetGridModel::text(int row, int column) const
{
    // value() with a default yields -1 for a column past the end of m_fieldIndex, so that case and
    // a field that did not resolve both give empty text.
    const int field = m_fieldIndex.value(column, -1);
    if (field < 0 || row < 0 || row >= m_data.rowCount())
        return QString();
    const QVariant v = m_data.value(row, field);
    const Column &c = m_columns.at(column);
    return c.format ? c.format(v) : plainText(v);
}

QVariant DataSetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Column &c = m_columns.at(index.column());
    // The extra function is asked first for every role, DisplayRole included; only an invalid
    // answer falls through to the defaults below.
    if (c.extra) {
        const QVariant v = c.extra(index.row(), role);
        if (v.isValid())
            return v;
    }
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    default:
        return QVariant();
    }
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).title;
    // Vertical headers and other roles keep the base class behaviour.
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Dates get the short date format and doubles the general number format; every other type uses
// QVariant's own string conversion.
QString plainText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return fmt::shortDate(v.toDate());
    if (v.metaType().id() == QMetaType::Double)
        return fmt::general(v.toDouble());
    return v.toString();
}

QString amountText(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? QString() : fmt::amount(v.toDouble());
}

QString dateText(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? QString() : fmt::shortDate(v.toDate());
}

QString wholeNumberText(const QVariant &v)
{
    return (v.isNull() || !v.isValid()) ? QString() : QString::number(v.toLongLong());
}
