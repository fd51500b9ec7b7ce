#include "costentry.h"

#include <algorithm>

namespace costs {

QString currencyWord(int waehr)
{
    switch (waehr) {
    case 0:
        return QStringLiteral("EURO");
    case 1:
        return QStringLiteral("SFr");
    }
    return QString();
}

QString unitWord(int kme)
{
    switch (kme) {
    case 0:
        return QStringLiteral("Liter");
    case 1:
        return QStringLiteral("KG");
    }
    return QString();
}

void sortByDateAndKm(QVector<CostEntry> &entries)
{
    // An invalid QDate and an empty optional both compare below every value: empty first.
    std::stable_sort(entries.begin(), entries.end(), [](const CostEntry &a, const CostEntry &b) {
        if (a.date != b.date)
            return a.date < b.date;
        return a.km < b.km;
    });
}

} // namespace costs
