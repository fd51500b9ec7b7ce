#pragma once
// The page "Report": the cost report of the current vehicle with its per-year table and prose,
// the assumed average speed and the vehicle's current value, saving as RTF.

#include "costs/costreport.h"

#include <QWidget>
#include <functional>

class DataStore;
class QLineEdit;
class QPushButton;
class QSlider;
class QTextEdit;
class VehicleChangeHandling;

class ReportPage : public QWidget
{
    Q_OBJECT
public:
    // `averageText` gives the summary panel's average consumption as shown; `vehicleId` the
    // current vehicle.
    ReportPage(DataStore &store, VehicleChangeHandling &handling, std::function<QString()> averageText,
               std::function<int()> vehicleId, QWidget *parent = nullptr);

    // Builds the report for the current vehicle and shows it.
    void buildReport();
    // Puts the vehicle's current value into the field (done on every vehicle change).
    void showCurrentValue();
    // Saves the report as RTF through a save dialog.
    void saveReport();
    // Stores the field's value as the vehicle's current value and builds the report again, as
    // leaving the field does.
    void commitCurrentValue();

    // What printing reads: the report as last built.
    const costs::CostReport &lastReport() const { return m_report; }

    QTextEdit *reportArea() const { return m_area; }
    QSlider *speedSlider() const { return m_speed; }
    QLineEdit *valueField() const { return m_value; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *printButton() const { return m_print; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DataStore &m_store;
    VehicleChangeHandling &m_handling;
    std::function<QString()> m_averageText;
    std::function<int()> m_vehicleId;
    costs::CostReport m_report;
    QTextEdit *m_area;
    QSlider *m_speed;
    QLineEdit *m_value;
    QPushButton *m_save;
    QPushButton *m_print;
};
