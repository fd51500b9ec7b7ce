#pragma once
// The dialog "Neues Fahrzeug einrichten": number plate and description of a new vehicle.

#include <QDialog>
#include <functional>

class DataSet;
class HeaderStrip;
class QLineEdit;
class QPushButton;

class NewVehicleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewVehicleDialog(QWidget *parent = nullptr);

    // Appends the new row to `stamm` and runs the dialog; true when the vehicle was inserted.
    // `suspend` and `resume` bracket the time the vehicle-change handling must stay quiet.
    bool run(DataSet &stamm, const std::function<void()> &suspend, const std::function<void()> &resume);

    QLineEdit *nummerField() const { return m_nummer; }
    QLineEdit *bezField() const { return m_bez; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void updateOk();

    HeaderStrip *m_strip;
    QLineEdit *m_nummer;
    QLineEdit *m_bez;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
