#pragma once
// The recurring items of the other-cost dialog (KFZWV): per vehicle a text with a price that
// fills an entry's text and price with one pick.

#include <QString>
#include <QVector>

class DataSet;

namespace costs {

struct RecurringItem {
    int id = 0;
    QString text;
    double price = 0;
};

// Opens the query object with the vehicle's items, ordered by text, and returns them.
QVector<RecurringItem> loadRecurringItems(DataSet &wv, int vehicleId);
// Inserts an item for the vehicle and returns it with the ID the database gave it.
RecurringItem addRecurringItem(DataSet &wv, int vehicleId, const QString &text, double price);
// Deletes the item with this ID; false when the query object does not hold it.
bool deleteRecurringItem(DataSet &wv, int id);

} // namespace costs
