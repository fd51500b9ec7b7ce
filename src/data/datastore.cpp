/*
 * Builds the connection and the ten query objects, one per schema table, each using the shared db
 * and parented to the store. query() maps a TableId to its member, and closeAll closes every query
 * before the connection; the destructor does the same.
 */
#include "datastore.h"

DataStore::DataStore(QObject *parent)
    : QObject(parent),
      qryStamm(db, schema::Stamm, QStringLiteral("qryStamm"), this),
      qryData(db, schema::Data, QStringLiteral("qryData"), this),
      qryTerm(db, schema::Term, QStringLiteral("qryTerm"), this),
      qryVertr(db, schema::Vertr, QStringLiteral("qryVertr"), this),
      qryFiles(db, schema::Files, QStringLiteral("qryFiles"), this),
      qryPers(db, schema::Pers, QStringLiteral("qryPers"), this),
      qryWV(db, schema::WV, QStringLiteral("qryWV"), this),
      qryFB(db, schema::FB, QStringLiteral("qryFB"), this),
      qryFBE(db, schema::FBE, QStringLiteral("qryFBE"), this),
      qryReifen(db, schema::Reifen, QStringLiteral("qryReifen"), this)
{
}

DataStore::~DataStore()
{
    closeAll();
}

DataSet &DataStore::query(schema::TableId id)
{
    // The array is indexed by the id itself, so its order must follow the numeric values of
    // schema::TableId.
    DataSet *all[] = {&qryStamm, &qryData, &qryTerm, &qryVertr, &qryFiles,
                      &qryPers,  &qryWV,   &qryFB,   &qryFBE,   &qryReifen};
    return *all[id];
}

void DataStore::closeAll()
{
    // Queries are closed first, while the connection they use is still open.
    for (int i = 0; i < schema::TableCount; ++i)
        query(schema::TableId(i)).close();
    db.close();
}
