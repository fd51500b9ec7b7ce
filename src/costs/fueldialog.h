#pragma once
// The fuel dialog: a new fill-up ("neu") or the cost list's current fill-up edited or deleted.

#include <QDialog>

class CostsPage;
class HeaderStrip;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class FuelDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FuelDialog(CostsPage &host);

    // Prepares the dialog and the cost list's row for the mode and shows it modally; true when
    // an entry was saved or deleted.
    bool run(const QString &mode);
    // The preparation alone (tests show the dialog without blocking); false when there is no
    // row to work on.
    bool begin(const QString &mode);
    bool isNewMode() const { return m_new; }

    QDateEdit *dateField() const { return m_date; }
    QLineEdit *kmField() const { return m_km; }
    QLineEdit *priceField() const { return m_price; }
    QLineEdit *litersField() const { return m_liters; }
    QCheckBox *fullBox() const { return m_full; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *deleteButton() const { return m_delete; }
    HeaderStrip *headerStrip() const { return m_strip; }

public slots:
    // Abbruch, Escape and the window frame: the new row or the pending edit is discarded.
    void reject() override;

private:
    void updateOk();
    void save();
    void remove();
    void focusField(const QString &field);

    CostsPage &m_host;
    bool m_new = true;
    HeaderStrip *m_strip;
    QDateEdit *m_date;
    QLineEdit *m_km;
    QLineEdit *m_price;
    QLineEdit *m_liters;
    QCheckBox *m_full;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_delete;
};
