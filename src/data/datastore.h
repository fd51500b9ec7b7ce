#pragma once
// The connection and the ten query objects that the main window owns for the whole run.

#include "database.h"
#include "dataset.h"

#include <QObject>

class DataStore : public QObject
{
    Q_OBJECT
public:
    explicit DataStore(QObject *parent = nullptr);
    ~DataStore() override;

    Database db;
    DataSet qryStamm;
    DataSet qryData;
    DataSet qryTerm;
    DataSet qryVertr;
    DataSet qryFiles;
    DataSet qryPers;
    DataSet qryWV;
    DataSet qryFB;
    DataSet qryFBE;
    DataSet qryReifen;

    DataSet &query(schema::TableId id);
    // Closes every query object and the connection.
    void closeAll();
};
