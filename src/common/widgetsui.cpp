/*
 * Provides the shared widget behaviour: an event filter that makes Enter move the focus along the
 * tab chain, a date edit that uses its minimum date to mean no date, a painted due-date icon, and
 * a scoped wait cursor. OptionalDateEdit reports each change the user makes once through
 * optionalDateEdited, comparing it with m_last, and stays silent while setOptionalDate runs.
 */
#include "widgetsui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

void EnterMovesFocus::install(QWidget *root)
{
    // One filter, parented to root, serves every field and is deleted with root; date edits are
    // covered because QDateEdit is a QAbstractSpinBox.
    auto *filter = new EnterMovesFocus(root);
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w))
            w->installEventFilter(filter);
    }
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            auto *combo = qobject_cast<QComboBox *>(watched);
            // While a combo box's list is open, Enter is left to the list to pick an item.
            if (combo && combo->view() && combo->view()->isVisible())
                return false;
            if (auto *w = qobject_cast<QWidget *>(watched)) {
                // Let a line edit inside a combo box or spin box report to its owner first.
                QWidget *owner = w;
                while (owner->parentWidget() && (qobject_cast<QComboBox *>(owner->parentWidget())
                                                 || qobject_cast<QAbstractSpinBox *>(owner->parentWidget())))
                    owner = owner->parentWidget();
                QWidget *next = owner->nextInFocusChain();
                // Skips widgets that take no Tab focus, are disabled or hidden, sit in another
                // window or hand their focus to a proxy; the walk stops after a full circle back
                // to owner.
                while (next && next != owner
                       && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()
                           || next->window() != owner->window() || next->focusProxy()))
                    next = next->nextInFocusChain();
                if (next && next != owner)
                    next->setFocus(Qt::TabFocusReason);
                // Enter is consumed even when no other field can take the focus.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

OptionalDateEdit::OptionalDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(QDate(1899, 12, 31));
    setMaximumDate(QDate(9999, 12, 31));
    // The minimum date doubles as the empty value: the special text shows there, and optionalDate
    // maps it to an invalid QDate.
    setSpecialValueText(QStringLiteral("k.a."));
    setDate(minimumDate());
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // A change made while the field has focus or its calendar is open waits for
        // editingFinished; any other change is reported at once.
        if (!m_settingUp && !hasFocus() && !calendarWidget()->isVisible())
            emitIfChanged();
    });
    connect(this, &QDateEdit::editingFinished, this, &OptionalDateEdit::emitIfChanged);
    // A click in the calendar sets the date and reports it at once.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this](const QDate &d) {
        setDate(d);
        emitIfChanged();
    });
}

void OptionalDateEdit::setOptionalDate(const QDate &date)
{
    m_settingUp = true;
    setDate(date.isValid() ? date : minimumDate());
    // m_last follows the value that was set, so the next emitIfChanged reports only a change the
    // user makes.
    m_last = date;
    m_settingUp = false;
}

QDate OptionalDateEdit::optionalDate() const
{
    return date() == minimumDate() ? QDate() : date();
}

void OptionalDateEdit::emitIfChanged()
{
    if (m_settingUp)
        return;
    const QDate now = optionalDate();
    // Compares with the last reported value, so several signals for one change emit only once.
    if (now == m_last)
        return;
    m_last = now;
    emit optionalDateEdited(now);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent *event)
{
    // Backspace clears only a field that is already empty; on a date it edits as usual.
    if (event->key() == Qt::Key_Delete || (event->key() == Qt::Key_Backspace && !optionalDate().isValid())) {
        setDate(minimumDate());
        emitIfChanged();
        return;
    }
    if (!optionalDate().isValid() && event->text().size() == 1 && event->text().at(0).isDigit()) {
        // Typing into "k.a." starts from today.
        setDate(QDate::currentDate());
    }
    QDateEdit::keyPressEvent(event);
}

void OptionalDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
}

QIcon dueDateIcon(int state, int size)
{
    static const QColor colors[] = {QColor(0xd0, 0x20, 0x20), QColor(0xf0, 0xc0, 0x10), QColor(0x20, 0xa0, 0x30),
                                    QColor(0x80, 0x80, 0x80)};
    // A state outside 0..3 gives a null icon.
    if (state < 0 || state > 3)
        return QIcon();
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The light centre sits up and to the left: at size 14, the centre is at (4.9, 4.9) with
    // radius 9.8.
    QRadialGradient g(size * 0.35, size * 0.35, size * 0.7);
    g.setColorAt(0, colors[state].lighter(170));
    g.setColorAt(1, colors[state]);
    p.setBrush(g);
    p.setPen(colors[state].darker(140));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The done state adds a white tick over the grey disc.
    if (state == 3) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(size * 0.28, size * 0.52), QPointF(size * 0.45, size * 0.7));
        p.drawLine(QPointF(size * 0.45, size * 0.7), QPointF(size * 0.74, size * 0.32));
    }
    return QIcon(pm);
}

WaitCursor::WaitCursor()
{
    // Override cursors stack, and each destructor restores one level, so nested WaitCursors unwind
    // in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}
