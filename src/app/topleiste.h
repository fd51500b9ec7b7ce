#pragma once
// The header strip at the top of every window: a gradient band, darker than the window, with the
// window's task written right-aligned. Windows set its text through Topleiste().

#include <QWidget>

class HeaderStrip : public QWidget
{
    Q_OBJECT
public:
    explicit HeaderStrip(QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// Writes the window's title into its header strip and redraws it. "Rovanta" is written large and
// bold; every other text at a small size.
void Topleiste(HeaderStrip *strip, const QString &text);
