#pragma once
// The nine figures of a vehicle's summary, as the panel shows them. Other evaluations (the fuel
// dialogs' default reading, the cost report, the generator, the consumption chart) read these
// texts as shown, with their limited decimals, so everyone takes them from here.

#include "costentry.h"

#include <QString>
#include <QVector>
#include <array>

namespace costs {

// In panel order: column 1 top to bottom, then column 2, then column 3.
enum class SummaryItem {
    Odometer,      // "Tachostand (KM)"
    Average,       // "Durchschn. Verbrauch" (text ends with one blank; "-" without two full fill-ups)
    Range,         // "Reichweite (KM)" (ends with one blank; "-")
    Total,         // "Gesamtkosten"
    Fuel,          // "Kraftstoffkosten"
    Other,         // "Sonstige Kosten"
    CostPerKm,     // "Kosten / KM" ("-")
    FuelCostPerKm, // "Kraftstoffkosten / KM" ("-")
    CostPerMonth,  // "Kosten / Monat"
};
constexpr int kSummaryItemCount = 9;

struct SummaryFigure {
    QString label;
    QString text;
    QString hint; // tooltip; empty = none
};

struct VehicleSummary {
    std::array<SummaryFigure, kSummaryItemCount> figures;

    const SummaryFigure &operator[](SummaryItem item) const { return figures[size_t(item)]; }
    const QString &text(SummaryItem item) const { return (*this)[item].text; }
};

// Computes the nine figures from one vehicle's entries (any order) and its tank capacity TINH.
// When there is no distance between two full fill-ups, the four distance figures show "-" and
// their hints are empty (there is no distance to name).
VehicleSummary computeSummary(const QVector<CostEntry> &entries, int tankCapacity);

} // namespace costs
