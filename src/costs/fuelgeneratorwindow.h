#pragma once
// The fuel-data generator: after a forgotten fill-up to full, estimates quantity and price from
// the vehicle's averages and inserts the fill-up.

#include "costs/fuelgenerator.h"

#include <QDialog>

class CostsPage;
class HeaderStrip;
class QLabel;
class QLineEdit;
class QPushButton;

class FuelGeneratorWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FuelGeneratorWindow(CostsPage &host);

    bool run();
    // Gathers the vehicle's basis and resets the fields (tests show the window without blocking).
    bool begin();

    QLineEdit *kmField() const { return m_km; }
    QLineEdit *distanceField() const { return m_distance; }
    QLineEdit *quantityField() const { return m_quantity; }
    QLineEdit *priceField() const { return m_price; }
    QLabel *reasonLabel() const { return m_reason; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    HeaderStrip *headerStrip() const { return m_strip; }

private:
    void estimate();
    void insert();
    void showEstimate(const costs::FuelEstimate &e);

    CostsPage &m_host;
    costs::GeneratorBasis m_basis;
    costs::FuelEstimate m_estimate;
    int m_reading = 0;
    HeaderStrip *m_strip;
    QLineEdit *m_km;
    QLineEdit *m_distance;
    QLineEdit *m_quantity;
    QLineEdit *m_price;
    QLabel *m_reason;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
