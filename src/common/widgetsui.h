#pragma once
// Small widgets and helpers every window uses.

#include <QDateEdit>
#include <QIcon>
#include <QObject>

class QWidget;

// Enter (or Return) moves the focus to the next field, as Tab does. Multi-line fields and buttons
// keep their own Enter.
class EnterMovesFocus : public QObject
{
public:
    explicit EnterMovesFocus(QObject *parent) : QObject(parent) {}
    // Installs the filter on every line edit, spin box, combo box and date edit below `root`.
    static void install(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A date picker that may hold no date; it then shows "k.a.". Delete or Backspace clears it.
class OptionalDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget *parent = nullptr);
    void setOptionalDate(const QDate &date); // an invalid date shows "k.a."
    QDate optionalDate() const;              // invalid while "k.a." is shown

signals:
    // The user picked or cleared a date.
    void optionalDateEdited(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void emitIfChanged();
    bool m_settingUp = false;
    QDate m_last;
};

// The due-date symbols: 0 red, 1 yellow, 2 green, 3 done.
QIcon dueDateIcon(int state, int size = 14);

// Shows a wait cursor for the lifetime of the object.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
};
