#pragma once
// A read-only table model over a query object: one grid row per row of the query, columns chosen
// by name with a display format each.

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

class DataSet;

class DataSetGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString title;
        QString field; // empty for a column the model does not take from the query
        std::function<QString(const QVariant &)> format = {};
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        std::function<QVariant(int row, int role)> extra = {}; // decoration and the like
    };

    DataSetGridModel(DataSet &data, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    DataSet &dataSet() const { return m_data; }
    QString text(int row, int column) const;

private:
    DataSet &m_data;
    QList<Column> m_columns;
    QVector<int> m_fieldIndex;
    void resolveFields();
};

// Display texts shared by the grids.
QString plainText(const QVariant &v);
QString amountText(const QVariant &v);  // "%6.2f", empty for no value
QString dateText(const QVariant &v);    // "dd.mm.yyyy"
QString wholeNumberText(const QVariant &v);
