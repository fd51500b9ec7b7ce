/*
 * Copies and sorts the entries, then makes one pass: dated entries widen the recorded span,
 * entries with a km reading add to the totals, and fuel entries feed the counted quantity and the
 * km between the first and last full fill-up. The texts are then set by SummaryItem.
 */
#include "summary.h"

#include "common/formats.h"

#include <algorithm>

namespace costs {

namespace {

// Indexed by SummaryItem value, so the order here must follow the enum's.
const char *const kLabels[kSummaryItemCount] = {
    "Tachostand (KM)", "Durchschn. Verbrauch",  "Reichweite (KM)",
    "Gesamtkosten",    "Kraftstoffkosten",      "Sonstige Kosten",
    "Kosten / KM",     "Kraftstoffkosten / KM", "Kosten / Monat",
};

} // namespace

VehicleSummary computeSummary(const QVector<CostEntry> &input, int tankCapacity)
{
    QVector<CostEntry> entries = input;
    // The sort decides which fuel entry is the first fill-up, whose quantity is left out below.
    sortByDateAndKm(entries);

    // highest stays 1 when no entry has a km reading, and the odometer figure then shows 0.
    // firstFull -1 and lastFull -2 make firstFull < lastFull fail until two full fill-ups at
    // different readings are seen.
    int highest = 1;
    QDate earliest, latest;
    int firstFull = -1, lastFull = -2;
    double total = 0, other = 0, quantity = 0;
    int otherCount = 0, fuelCount = 0;
    bool fuelSeen = false;
    for (const CostEntry &e : entries) {
        // An entry without a date cannot widen the span (it would stretch it back to day 0).
        if (e.date.isValid()) {
            if (!earliest.isValid() || e.date < earliest)
                earliest = e.date;
            if (!latest.isValid() || e.date > latest)
                latest = e.date;
        }
        // An entry without a km reading counts for the date span only, not for any cost or
        // quantity.
        if (!e.km)
            continue;
        total += e.price;
        if (e.isOther()) {
            other += e.price;
            ++otherCount;
        }
        highest = std::max(highest, *e.km);
        if (e.isFuel()) {
            ++fuelCount;
            // The first fill-up's quantity was burnt before any recorded distance.
            if (fuelSeen)
                quantity += e.litersOrZero();
            fuelSeen = true;
            if (e.full) {
                if (firstFull == -1)
                    firstFull = *e.km;
                lastFull = *e.km;
            }
        }
    }

    VehicleSummary s;
    for (int i = 0; i < kSummaryItemCount; ++i)
        s.figures[i].label = QString::fromUtf8(kLabels[i]);
    auto set = [&s](SummaryItem item, const QString &text, const QString &hint = QString()) {
        s.figures[size_t(item)].text = text;
        s.figures[size_t(item)].hint = hint;
    };

    set(SummaryItem::Odometer, QString::number(highest == 1 ? 0 : highest));
    const QString totalText = fmt::fixed(total, 6, 2);
    set(SummaryItem::Total, totalText);
    set(SummaryItem::Other, fmt::fixed(other, 6, 2),
        QStringLiteral("Anzahl der Sonstigen-Eingaben : ") + QString::number(otherCount));
    set(SummaryItem::Fuel, fmt::fixed(total - other, 6, 2),
        QStringLiteral("Anzahl der Tankeingaben : ") + QString::number(fuelCount));

    // Example: full fill-ups at 10000 and 11500 km with 90 litres counted give distance 1500, an
    // average of 90 / 15 = 6, and with a tank of 60 a range of 60 / 0.06 = 1000.
    if (firstFull < lastFull && quantity > 0) {
        const double distance = double(lastFull) - double(firstFull);
        const QString hint = QStringLiteral("Gefahrene Kilometer : ") + fmt::general(distance);
        set(SummaryItem::Average, fmt::fixed(quantity / (distance / 100), 3, 2) + QLatin1Char(' '));
        set(SummaryItem::Range, fmt::fixed(tankCapacity / (quantity / distance), 6, 0) + QLatin1Char(' '));
        set(SummaryItem::CostPerKm, fmt::fixed(total / distance, 5, 3), hint);
        set(SummaryItem::FuelCostPerKm, fmt::fixed((total - other) / distance, 5, 3), hint);
    } else {
        for (auto item : {SummaryItem::Average, SummaryItem::Range, SummaryItem::CostPerKm, SummaryItem::FuelCostPerKm})
            set(item, QStringLiteral("-"));
    }

    // Over 30 days the total is spread, e.g. 1200 over 365 days gives 1200 * 30.416 / 365, about
    // 100; with 30 days or fewer the month figure is the total itself.
    const qint64 days = (earliest.isValid() && latest.isValid()) ? earliest.daysTo(latest) : 0;
    set(SummaryItem::CostPerMonth, days > 30 ? fmt::fixed(total * 30.416 / days, 6, 2) : totalText,
        QStringLiteral("Erfasste Tage : ") + fmt::general(double(days)));
    return s;
}

} // namespace costs
