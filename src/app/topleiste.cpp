/*
 * Draws the header strip as a horizontal gradient from a dark to a lighter shade of the window
 * colour, with a darker line along the bottom edge and the text in white at the right. setText
 * stores the text, also as the accessible name, and schedules a repaint. Topleiste forwards to
 * setText and does nothing for a null strip.
 */
#include "topleiste.h"

#include <QLinearGradient>
#include <QPainter>

HeaderStrip::HeaderStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Topleiste"));
    // Fixed vertically, so the strip keeps the height of sizeHint while stretching across the
    // window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HeaderStrip::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    update();
}

QSize HeaderStrip::sizeHint() const
{
    return QSize(200, 34);
}

void HeaderStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = palette().color(QPalette::Window);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, base.darker(165));
    g.setColorAt(1, base.darker(112));
    p.fillRect(rect(), g);
    p.setPen(base.darker(190));
    p.drawLine(0, height() - 1, width(), height() - 1);

    QFont f = font();
    if (m_text == QLatin1String("Rovanta")) {
        f.setBold(true);
        f.setPointSize(14);
    } else {
        f.setPointSize(8);
        f.setBold(true);
    }
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(8, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter, m_text);
}

void Topleiste(HeaderStrip *strip, const QString &text)
{
    if (strip)
        strip->setText(text);
}
