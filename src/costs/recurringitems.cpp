/*
 * Reads, adds and deletes a vehicle's recurring items through the DataSet it is given, converting
 * rows with itemAt. loadRecurringItems reopens the query for the vehicle, addRecurringItem appends
 * and posts a row, and deleteRecurringItem finds a row by ID and deletes it. Delete finds only
 * rows the query object currently holds, so it relies on an earlier load.
 */
#include "recurringitems.h"

#include "data/dataset.h"
#include "data/schema.h"

namespace costs {

namespace {
// Null column values come back as 0 or an empty text through QVariant's conversions.
RecurringItem itemAt(const DataSet &wv, int row)
{
    RecurringItem item;
    item.id = wv.value(row, QStringLiteral("ID")).toInt();
    item.text = wv.value(row, QStringLiteral("TEXT")).toString();
    item.price = wv.value(row, QStringLiteral("PREIS")).toDouble();
    return item;
}
} // namespace

QVector<RecurringItem> loadRecurringItems(DataSet &wv, int vehicleId)
{
    // Closed, given the vehicle's statement and reopened, so rows from a previous vehicle are
    // dropped.
    wv.close();
    wv.setSql(schema::wvSelect(vehicleId));
    wv.open();
    QVector<RecurringItem> items;
    items.reserve(wv.rowCount());
    for (int row = 0; row < wv.rowCount(); ++row)
        items.append(itemAt(wv, row));
    return items;
}

RecurringItem addRecurringItem(DataSet &wv, int vehicleId, const QString &text, double price)
{
    wv.append();
    try {
        wv.setValue(QStringLiteral("ZID"), vehicleId);
        wv.setValue(QStringLiteral("TEXT"), text);
        wv.setValue(QStringLiteral("PREIS"), price);
        wv.post(); // the new row is current afterwards, with its ID
    } catch (const DbError &) {
        // The pending append is cancelled before the same DbError goes on to the caller, so the
        // query is not left in insert state.
        if (wv.isEditing())
            wv.cancel();
        throw;
    }
    return itemAt(wv, wv.currentRow());
}

bool deleteRecurringItem(DataSet &wv, int id)
{
    if (!wv.locate(QStringLiteral("ID"), id))
        return false;
    wv.deleteCurrent();
    return true;
}

} // namespace costs
