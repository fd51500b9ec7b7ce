#pragma once
// One cost entry (a row of KFZDATA) and the few vehicle columns the cost evaluations need, as
// plain values. The rules in this folder work on these; coststore.h loads them.

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace costs {

struct CostEntry {
    int id = 0;                          // ID
    int vehicleId = 0;                   // ZID
    QDate date;                          // DATUM; invalid when empty
    std::optional<int> km;               // KMSTND; empty = no odometer reading
    double price = 0;                    // PREIS; empty counts as 0
    std::optional<double> liters;        // LITER
    bool full = false;                   // VOLL is exactly "ja"
    QString art;                         // ART: "t" fuel, "s" other cost (kept as stored)
    QString text;                        // TEXT
    bool service = false;                // SERVICE is exactly "ja"
    std::optional<int> gefkm;            // GEFKM as stored
    std::optional<double> verbrauch;     // VERBRAUCH as stored

    bool isFuel() const { return art == QLatin1String("t"); }
    bool isOther() const { return art == QLatin1String("s"); }
    double litersOrZero() const { return liters.value_or(0.0); }
};

// The vehicle columns (KFZDAT) that the evaluations read.
struct VehicleFigures {
    int tankCapacity = 0;                // TINH; empty counts as 0
    std::optional<double> purchasePrice; // KPREIS; empty when never entered
    double currentValue = 0;             // AKTPREIS; empty counts as 0
    int unit = 0;                        // KME: 0 "Liter", 1 "KG"
    int currency = 0;                    // WAEHR: 0 "EURO", 1 "SFr"
    int odometerAtPurchase = 0;          // TACHOSTART
    QString nummer;                      // NUMMER
    QString bez;                         // BEZ
};

// The words the vehicle's selection lists show; empty for an index outside the list.
QString currencyWord(int waehr); // "EURO", "SFr"
QString unitWord(int kme);       // "Liter", "KG"

// The order in which every evaluation takes the entries: DATUM, then KMSTND, ascending, with
// empty values first as the database sorts them. Stable, so equal keys keep their order.
void sortByDateAndKm(QVector<CostEntry> &entries);

} // namespace costs
