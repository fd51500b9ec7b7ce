/*
 * Implements the two cost rules on copies of the entries, sorted by date and odometer reading.
 * recomputeConsumption walks them once, carrying the partial quantities and the reading of the
 * last full fill-up. odometerQuestion looks for the highest reading among the other entries and
 * that reading's date.
 */
#include "consumption.h"

#include "common/formats.h"

namespace costs {

QVector<ConsumptionUpdate> recomputeConsumption(const QVector<CostEntry> &input)
{
    QVector<CostEntry> entries = input;
    sortByDateAndKm(entries);

    QVector<ConsumptionUpdate> updates;
    bool fullSeen = false;
    int intervalStart = 0;
    double partial = 0;
    for (const CostEntry &e : entries) {
        // Partial fill-ups, and full ones without a reading, add their quantity to the next full
        // fill-up.
        if (!e.full || !e.km) {
            partial += e.litersOrZero();
            continue;
        }
        std::optional<int> gefkm;
        std::optional<double> verbrauch;
        if (!fullSeen) {
            // On the first full fill-up gefkm stays empty, so its GEFKM is never written.
            verbrauch = 0.0;
            fullSeen = true;
        } else {
            const double quantity = e.litersOrZero() + partial;
            gefkm = *e.km - intervalStart;
            if (*gefkm > 0)
                verbrauch = quantity / (*gefkm / 100.0);
        }
        intervalStart = *e.km;
        partial = 0;

        // Exact comparison on purpose: a value that differs in the last bit is still written.
        ConsumptionUpdate u{e.id, {}, {}};
        // Compares optionals, so an empty stored value differs from any computed one and is
        // written.
        if (gefkm && e.gefkm != gefkm)
            u.gefkm = gefkm;
        if (verbrauch && e.verbrauch != verbrauch)
            u.verbrauch = verbrauch;
        if (u.gefkm || u.verbrauch)
            updates.append(u);
    }
    return updates;
}

std::optional<QString> odometerQuestion(const QVector<CostEntry> &input, int editedId, int km, const QDate &date)
{
    // input.size() includes the edited entry itself, so a list of one entry never asks.
    if (input.size() <= 1)
        return std::nullopt;
    QVector<CostEntry> saved = input;
    sortByDateAndKm(saved);
    int highest = 0;
    QDate highestDate(1960, 1, 1);
    for (const CostEntry &e : saved) {
        if (e.id == editedId || !e.km)
            continue;
        if (*e.km > highest) {
            highest = *e.km;
            highestDate = e.date;
        }
    }
    // Asks only when km is below the highest other reading and date is later than that reading's
    // date; among equal readings, the one sorted first supplies the date.
    if (km >= highest || !(date > highestDate))
        return std::nullopt;
    return QStringLiteral("Es gibt in der Datenbank bereits einen Eintrag mit einem höheren Kilometerstand und "
                          "einem niedrigerem Datum:  \r\n")
        + fmt::shortDate(highestDate) + QStringLiteral("  -  ") + QString::number(highest)
        + QStringLiteral("\r\n\r\nFalls Sie fortfahren kann kann dies zu Datenbank-Inkonsistenzen führen!\r\n"
                         "Möchten Sie trotzdem fortfahren?");
}

} // namespace costs
