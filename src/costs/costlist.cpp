/*
 * Works on the cost list DataSet: reloading it for a page, writing dialog values into its current
 * row, deleting its current entry and choosing where the summary entries come from. A deletion
 * puts the delete and the consumption recomputation into one transaction, unless the database is
 * already inside one. After a failed deletion the list is read again.
 */
#include "costlist.h"

#include "coststore.h"

#include "data/database.h"
#include "data/dataset.h"

#include <memory>

namespace costs {

void reloadCostList(DataSet &list, schema::CostPage page, int vehicleId)
{
    list.close();
    list.setSql(schema::costSelect(page, vehicleId));
    list.open();
    list.last();
}

void putEntryValues(DataSet &list, const EntryValues &v)
{
    list.setValue(QStringLiteral("DATUM"), v.date);
    list.setValue(QStringLiteral("KMSTND"), v.km);
    list.setValue(QStringLiteral("PREIS"), v.price);
    list.setValue(QStringLiteral("ART"), v.art);
    // With no quantity given, LITER is set to null. Other costs write TEXT and leave LITER
    // untouched.
    if (v.art == QLatin1String("t"))
        list.setValue(QStringLiteral("LITER"), v.liters ? QVariant(*v.liters) : QVariant());
    else
        list.setValue(QStringLiteral("TEXT"), v.text);
}

void deleteCostEntry(DataSet &list, Database &db)
{
    if (list.isEmpty() || list.currentRow() < 0)
        return;
    // An appended row that was never posted exists only in memory, so cancelling it is the whole
    // deletion.
    if (list.state() == DataSet::State::Insert) {
        list.cancel();
        return;
    }
    // Both values are read before deleteCurrent, because the row's values are gone after it.
    const bool fuel = list.value(QStringLiteral("ART")).toString() == QLatin1String("t");
    const int vehicleId = list.value(QStringLiteral("ZID")).toInt();
    try {
        std::unique_ptr<Transaction> tx;
        // Only a transaction opened here is committed here. Inside a caller's transaction, commit
        // and rollback stay with the caller.
        if (!db.inTransaction())
            tx = std::make_unique<Transaction>(db);
        list.deleteCurrent();
        if (fuel)
            storeConsumption(db, vehicleId);
        if (tx)
            tx->commit();
    } catch (const DbError &) {
        try {
            list.refresh(); // the rolled-back row is back in the database
        } catch (const DbError &) {
            // the first error is the one to report
        }
        throw;
    }
    if (fuel)
        list.refresh(); // shows the recomputed distances, stays on the same place
}

QVector<CostEntry> summaryEntries(Database &db, const DataSet &list, int vehicleId)
{
    // The select must match as exact text and no edit may be pending; only then are the rows in
    // memory exactly the vehicle's saved entries.
    if (list.isOpen() && !list.isEditing() && list.sql() == schema::costSelect(schema::CostPage::All, vehicleId))
        return costEntriesOf(list);
    return loadCostEntries(db, vehicleId);
}

} // namespace costs
