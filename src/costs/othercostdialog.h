#pragma once
// The other-cost dialog: a new other cost ("neu") or the cost list's current one edited or
// deleted, with the vehicle's recurring items to fill text and price with one pick.

#include "costs/recurringitems.h"

#include <QDialog>

class CostsPage;
class HeaderStrip;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class OtherCostDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OtherCostDialog(CostsPage &host);

    bool run(const QString &mode);
    bool begin(const QString &mode);
    bool isNewMode() const { return m_new; }

    // Recurring items: pick, save the entry's text and price as one, delete the picked one.
    void pickItem(int index);
    void saveItem();
    void deleteItem();

    QComboBox *itemList() const { return m_items; }
    QPushButton *saveItemButton() const { return m_saveItem; }
    QPushButton *deleteItemButton() const { return m_deleteItem; }
    QDateEdit *dateField() const { return m_date; }
    QLineEdit *kmField() const { return m_km; }
    QLineEdit *priceField() const { return m_price; }
    QLineEdit *textField() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *deleteButton() const { return m_delete; }
    HeaderStrip *headerStrip() const { return m_strip; }

public slots:
    void reject() override;

private:
    void updateOk();
    void save();
    void remove();
    void focusField(const QString &field);

    CostsPage &m_host;
    bool m_new = true;
    QVector<costs::RecurringItem> m_recurring; // in the order of the drop-down list
    HeaderStrip *m_strip;
    QComboBox *m_items;
    QPushButton *m_saveItem;
    QPushButton *m_deleteItem;
    QDateEdit *m_date;
    QLineEdit *m_km;
    QLineEdit *m_price;
    QLineEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_delete;
};
