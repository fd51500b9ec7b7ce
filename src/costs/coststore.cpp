/*
 * Turns rows of KFZDATA into CostEntry values and writes recomputed consumption back to that
 * table. A row can come from a database query, from a DataSet's held rows or from one QSqlRecord;
 * all three go through entryFrom, which receives a getter from column to value. Vehicle figures
 * are read from KFZDAT. Writes run inside OwnTransaction, so they join a transaction the caller
 * already holds.
 */
#include "coststore.h"

#include "common/formats.h"
#include "data/dataset.h"
#include "data/schema.h"

#include <QSqlQuery>
#include <array>
#include <memory>

namespace costs {

namespace {

// A null or invalid value gives nullopt, so an empty column stays apart from a stored 0.
std::optional<int> optInt(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

std::optional<double> optDouble(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

// The columns an entry is read from; `value(column)` gives the value of one of them.
enum Column { cId, cZid, cDatum, cKmstnd, cPreis, cLiter, cVoll, cArt, cText, cService, cGefkm, cVerbrauch, cCount };
// The names stand in the order of the Column enum; a new column needs both an enum value before
// cCount and a name at the same place.
const char *const kColumnNames[cCount] = {"ID",  "ZID",  "DATUM", "KMSTND",  "PREIS", "LITER",
                                          "VOLL", "ART", "TEXT",  "SERVICE", "GEFKM", "VERBRAUCH"};

// `value` maps a Column to a QVariant. A column the source lacks gives an empty QVariant, which
// reads as 0 for ID, ZID and PREIS, as nullopt for the optional fields and as an invalid date.
template <typename Get>
CostEntry entryFrom(Get value)
{
    CostEntry e;
    e.id = value(cId).toInt();
    e.vehicleId = value(cZid).toInt();
    e.date = value(cDatum).toDate();
    e.km = optInt(value(cKmstnd));
    e.price = value(cPreis).toDouble();
    e.liters = optDouble(value(cLiter));
    e.full = fmt::isYes(value(cVoll).toString());
    e.art = value(cArt).toString();
    e.text = value(cText).toString();
    e.service = fmt::isYes(value(cService).toString());
    e.gefkm = optInt(value(cGefkm));
    e.verbrauch = optDouble(value(cVerbrauch));
    return e;
}

// Where each column stands, looked up once per read instead of once per value: reading by
// position is what keeps loading a vehicle's history close to the engine's own fetch time.
template <typename IndexOf>
std::array<int, cCount> columnPositions(IndexOf indexOf)
{
    // A name the source lacks keeps the negative position its lookup returns, and the getters turn
    // that position into an empty value.
    std::array<int, cCount> at{};
    for (int c = 0; c < cCount; ++c)
        at[c] = indexOf(QLatin1String(kColumnNames[c]));
    return at;
}

// Opens a transaction unless the caller already holds one, whose commit then covers ours.
class OwnTransaction
{
public:
    // When the caller already holds a transaction, m_tx stays empty and commit() does nothing, so
    // the caller's commit decides.
    explicit OwnTransaction(Database &db)
    {
        if (!db.inTransaction())
            m_tx = std::make_unique<Transaction>(db);
    }
    void commit()
    {
        if (m_tx)
            m_tx->commit();
    }

private:
    std::unique_ptr<Transaction> m_tx;
};

} // namespace

CostEntry costEntryFromRecord(const QSqlRecord &record)
{
    return entryFrom([&record](int column) { return record.value(QLatin1String(kColumnNames[column])); });
}

QVector<CostEntry> loadCostEntries(Database &db, int vehicleId)
{
    // The positions are taken once from the result's record, before the first row is fetched.
    QSqlQuery q = db.exec(schema::costSelect(schema::CostPage::All, vehicleId));
    const QSqlRecord record = q.record();
    const auto at = columnPositions([&record](const QString &name) { return record.indexOf(name); });
    QVector<CostEntry> entries;
    while (q.next())
        entries.append(entryFrom([&q, &at](int column) { return at[column] < 0 ? QVariant() : q.value(at[column]); }));
    return entries;
}

QVector<CostEntry> costEntriesOf(const DataSet &set)
{
    const auto at = columnPositions([&set](const QString &name) { return set.columnIndex(name); });
    QVector<CostEntry> entries;
    entries.reserve(set.rowCount());
    for (int row = 0; row < set.rowCount(); ++row) {
        const DataSet::Row &values = set.row(row);
        entries.append(entryFrom([&values, &at](int column) {
            // A row shorter than the position also gives an empty value instead of reading past
            // its end.
            return at[column] < 0 || at[column] >= values.size() ? QVariant() : values.at(at[column]);
        }));
    }
    return entries;
}

VehicleFigures loadVehicleFigures(Database &db, int vehicleId)
{
    VehicleFigures f;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TINH, KPREIS, AKTPREIS, KME, WAEHR, TACHOSTART, NUMMER, BEZ "
                                         "FROM KFZDAT WHERE ID = ?"),
                          {vehicleId});
    // No matching vehicle returns the default-constructed figures.
    if (!q.next())
        return f;
    f.tankCapacity = q.value(0).toInt();
    f.purchasePrice = optDouble(q.value(1));
    f.currentValue = q.value(2).toDouble();
    f.unit = q.value(3).toInt();
    f.currency = q.value(4).toInt();
    f.odometerAtPurchase = q.value(5).toInt();
    f.nummer = q.value(6).toString();
    f.bez = q.value(7).toString();
    return f;
}

void applyConsumption(Database &db, const QVector<ConsumptionUpdate> &updates)
{
    if (updates.isEmpty())
        return;
    OwnTransaction tx(db);
    // Three statements are used so that an empty optional never overwrites its column; for
    // example, an update with only GEFKM leaves VERBRAUCH as stored. Each statement is prepared
    // once and rebound for every update that needs it.
    QSqlQuery both = db.prepare(QStringLiteral("UPDATE KFZDATA SET GEFKM = ?, VERBRAUCH = ? WHERE ID = ?"));
    QSqlQuery gefkm = db.prepare(QStringLiteral("UPDATE KFZDATA SET GEFKM = ? WHERE ID = ?"));
    QSqlQuery verbrauch = db.prepare(QStringLiteral("UPDATE KFZDATA SET VERBRAUCH = ? WHERE ID = ?"));
    for (const ConsumptionUpdate &u : updates) {
        QSqlQuery *q = nullptr;
        if (u.gefkm && u.verbrauch) {
            q = &both;
            q->bindValue(0, *u.gefkm);
            q->bindValue(1, *u.verbrauch);
            q->bindValue(2, u.id);
        } else if (u.gefkm) {
            q = &gefkm;
            q->bindValue(0, *u.gefkm);
            q->bindValue(1, u.id);
        } else if (u.verbrauch) {
            q = &verbrauch;
            q->bindValue(0, *u.verbrauch);
            q->bindValue(1, u.id);
        } else {
            // An update carrying neither value writes nothing.
            continue;
        }
        Database::execPrepared(*q);
    }
    tx.commit();
}

int storeConsumption(Database &db, int vehicleId)
{
    // The outer transaction covers both the load and the writes. applyConsumption sees it already
    // open and joins it instead of committing on its own.
    OwnTransaction tx(db);
    const QVector<ConsumptionUpdate> updates = recomputeConsumption(loadCostEntries(db, vehicleId));
    applyConsumption(db, updates);
    tx.commit();
    return int(updates.size());
}

} // namespace costs
