#include "coststore.h"

#include "common/formats.h"
#include "data/dataset.h"
#include "data/schema.h"

#include <QSqlQuery>
#include <memory>

namespace costs {

namespace {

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

template <typename Get>
CostEntry entryFrom(Get value)
{
    CostEntry e;
    e.id = value("ID").toInt();
    e.vehicleId = value("ZID").toInt();
    e.date = value("DATUM").toDate();
    e.km = optInt(value("KMSTND"));
    e.price = value("PREIS").toDouble();
    e.liters = optDouble(value("LITER"));
    e.full = fmt::isYes(value("VOLL").toString());
    e.art = value("ART").toString();
    e.text = value("TEXT").toString();
    e.service = fmt::isYes(value("SERVICE").toString());
    e.gefkm = optInt(value("GEFKM"));
    e.verbrauch = optDouble(value("VERBRAUCH"));
    return e;
}

// Opens a transaction unless the caller already holds one, whose commit then covers ours.
class OwnTransaction
{
public:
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
    return entryFrom([&record](const char *column) { return record.value(QLatin1String(column)); });
}

QVector<CostEntry> loadCostEntries(Database &db, int vehicleId)
{
    QSqlQuery q = db.exec(schema::costSelect(schema::CostPage::All, vehicleId));
    QVector<CostEntry> entries;
    while (q.next())
        entries.append(costEntryFromRecord(q.record()));
    return entries;
}

QVector<CostEntry> costEntriesOf(const DataSet &set)
{
    QVector<CostEntry> entries;
    entries.reserve(set.rowCount());
    for (int row = 0; row < set.rowCount(); ++row)
        entries.append(entryFrom([&set, row](const char *column) { return set.value(row, QLatin1String(column)); }));
    return entries;
}

VehicleFigures loadVehicleFigures(Database &db, int vehicleId)
{
    VehicleFigures f;
    QSqlQuery q = db.exec(QStringLiteral("SELECT TINH, KPREIS, AKTPREIS, KME, WAEHR, TACHOSTART, NUMMER, BEZ "
                                         "FROM KFZDAT WHERE ID = ?"),
                          {vehicleId});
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
            continue;
        }
        Database::execPrepared(*q);
    }
    tx.commit();
}

int storeConsumption(Database &db, int vehicleId)
{
    OwnTransaction tx(db);
    const QVector<ConsumptionUpdate> updates = recomputeConsumption(loadCostEntries(db, vehicleId));
    applyConsumption(db, updates);
    tx.commit();
    return int(updates.size());
}

} // namespace costs
