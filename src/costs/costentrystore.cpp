#include "costentrystore.h"

#include "consumption.h"
#include "coststore.h"

#include "common/formats.h"
#include "data/database.h"
#include "data/dataset.h"

#include <memory>

namespace costs {

namespace {

void beginEntry(DataSet &list, int vehicleId, const QDate &today, const QString &odometerText, const char *art)
{
    list.append();
    list.setValue(QStringLiteral("ZID"), vehicleId);
    list.setValue(QStringLiteral("DATUM"), today);
    list.setValue(QStringLiteral("ART"), QLatin1String(art));
    if (odometerText != QLatin1String("-")) {
        if (const auto km = fmt::parseInteger(odometerText))
            list.setValue(QStringLiteral("KMSTND"), int(*km));
    }
}

// Puts the row that a failed save had taken away back into the state it was in before, so that
// the dialog (or the tool) still holds the input. The rows are read again first, because the
// rolled-back insert or update is still in memory.
void restorePending(DataSet &list, DataSet::State state, const DataSet::Row &pending)
{
    const QStringList columns = list.columns();
    const int idColumn = list.columnIndex(QStringLiteral("ID"));
    list.refresh();
    if (state == DataSet::State::Insert) {
        list.append();
    } else {
        if (idColumn < 0 || !list.locate(QStringLiteral("ID"), pending.at(idColumn)))
            return;
        list.edit();
    }
    for (int c = 0; c < columns.size() && c < pending.size(); ++c)
        if (c != idColumn)
            list.setValue(columns.at(c), pending.at(c));
}

} // namespace

void beginFuelEntry(DataSet &costList, int vehicleId, const QDate &today, const QString &odometerText)
{
    beginEntry(costList, vehicleId, today, odometerText, "t");
}

void beginOtherCost(DataSet &costList, int vehicleId, const QDate &today, const QString &odometerText)
{
    beginEntry(costList, vehicleId, today, odometerText, "s");
}

std::optional<QString> fuelOdometerQuestion(const DataSet &costList)
{
    const int row = costList.currentRow();
    if (row < 0)
        return std::nullopt;
    const QVariant km = costList.value(row, QStringLiteral("KMSTND"));
    if (km.isNull() || !km.isValid())
        return std::nullopt;
    QVector<CostEntry> saved = costEntriesOf(costList);
    int editedId = 0;
    if (costList.state() == DataSet::State::Insert)
        saved.removeAt(row); // not saved yet
    else
        editedId = costList.currentId();
    return odometerQuestion(saved, editedId, km.toInt(), costList.value(row, QStringLiteral("DATUM")).toDate());
}

void saveFuelEntry(DataSet &costList, Database &db, bool full)
{
    costList.setValue(QStringLiteral("VOLL"), fmt::yesNo(full));
    const DataSet::State state = costList.state();
    const DataSet::Row pending = costList.row(costList.currentRow());
    const int vehicleId = costList.value(QStringLiteral("ZID")).toInt();
    try {
        std::unique_ptr<Transaction> tx;
        if (!db.inTransaction())
            tx = std::make_unique<Transaction>(db);
        costList.post();
        storeConsumption(db, vehicleId);
        if (tx)
            tx->commit();
    } catch (const DbError &) {
        // The transaction is rolled back here. A failed post leaves the row pending by itself;
        // a failed recomputation after it has to put the row back.
        if (!costList.isEditing()) {
            try {
                restorePending(costList, state, pending);
            } catch (const DbError &) {
                // the first error is the one to report
            }
        }
        throw;
    }
}

void fillEntry(DataSet &costList, const CostEntry &e)
{
    auto set = [&costList](const char *column, const QVariant &value) {
        costList.setValue(QLatin1String(column), value);
    };
    set("ZID", e.vehicleId);
    if (e.date.isValid())
        set("DATUM", e.date);
    if (e.km)
        set("KMSTND", *e.km);
    set("PREIS", e.price);
    if (e.liters)
        set("LITER", *e.liters);
    set("ART", e.art);
    if (e.isFuel())
        set("VOLL", fmt::yesNo(e.full));
    if (!e.text.isEmpty())
        set("TEXT", e.text);
    if (e.gefkm)
        set("GEFKM", *e.gefkm);
    if (e.verbrauch)
        set("VERBRAUCH", *e.verbrauch);
}

} // namespace costs
