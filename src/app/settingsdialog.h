#pragma once
// The dialog "Einstellungen": sound at start, due-date symbols and their thresholds, and whether
// the main window's placement is kept. It holds no state of its own: it shows the in-memory values
// each time it opens and writes them back when it closes.

#include <QDialog>

struct AppContext;
class HeaderStrip;
class QCheckBox;
class QSpinBox;

class SettingsDialog : public QDialog
{
    Q_OBJECT
public:
    SettingsDialog(AppContext &ctx, QWidget *parent = nullptr);

    QCheckBox *soundBox() const { return m_sound; }
    QCheckBox *symbolsBox() const { return m_symbols; }
    QCheckBox *windowBox() const { return m_window; }
    QSpinBox *greenField() const { return m_green; }
    QSpinBox *yellowField() const { return m_yellow; }
    QSpinBox *redField() const { return m_red; }

signals:
    // The due-date symbol columns are to be shown or hidden.
    void symbolsVisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void fillFromMemory();
    void storeAndApply();

    AppContext &m_ctx;
    HeaderStrip *m_strip;
    QCheckBox *m_sound;
    QCheckBox *m_symbols;
    QSpinBox *m_green;
    QSpinBox *m_yellow;
    QSpinBox *m_red;
    QCheckBox *m_window;
};
