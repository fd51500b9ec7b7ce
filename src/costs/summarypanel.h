#pragma once
// The summary panel at the foot of the main window: nine figures of the selected vehicle, each
// a bold, right-aligned text beside its label, in three columns.

#include <QWidget>

class QLabel;
namespace costs {
struct VehicleSummary;
}

class SummaryPanel : public QWidget
{
    Q_OBJECT
public:
    enum Figure { Odometer, Average, Range, Total, Fuel, Other, PerKm, FuelPerKm, PerMonth, FigureCount };

    explicit SummaryPanel(QWidget *parent = nullptr);

    // The text of a figure as shown; other windows read the figures this way.
    QString text(Figure figure) const;
    QString hint(Figure figure) const;
    void setFigure(Figure figure, const QString &text, const QString &hint = QString());
    // Shows the nine figures with their hints; a figure without a hint shows none.
    void showSummary(const costs::VehicleSummary &summary);
    void clear();

private:
    QLabel *m_values[FigureCount];
};
