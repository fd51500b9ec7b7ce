/*
 * Builds a modal tool window showing the program emblem, its name in an enlarged bold font, the
 * version, and a selectable notice text. These sit above a sunken separator line and a single
 * close button. All widgets are created and laid out in the constructor. The close button accepts
 * the dialog, so exec() returns QDialog::Accepted.
 */
#include "aboutdialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Qt::Tool gives the dialog a tool-window frame. setModal(true) blocks the rest of the application
// while it is shown.
AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("Über das Programm"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *emblem = new QLabel(this);
    // The emblem is scaled to fit 96×96 with its aspect ratio kept. For example, a 200×100 picture
    // becomes 96×48.
    emblem->setPixmap(QPixmap(QStringLiteral(":/emblem.png")).scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    emblem->setAlignment(Qt::AlignTop);
    top->addWidget(emblem);

    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(QStringLiteral("Rovanta"), this);
    QFont f = name->font();
    f.setBold(true);
    // The name is drawn six points larger than the label's default font.
    f.setPointSize(f.pointSize() + 6);
    name->setFont(f);
    texts->addWidget(name);
    texts->addWidget(new QLabel(QStringLiteral("Version 6.2.2"), this));
    auto *notice = new QLabel(QStringLiteral("Kfz-Kostenverwaltung für Privat- und Firmenfahrzeuge\n"
                                             "© 2026 Velmora Software\n"
                                             "Alle Rechte vorbehalten.\n"
                                             "Internet: www.velmora.invalid\n"
                                             "E-Mail: rovanta@velmora.invalid"),
                              this);
    notice->setObjectName(QStringLiteral("notice"));
    // Mouse selection lets the user copy the notice text; it cannot be edited.
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addSpacing(8);
    texts->addWidget(notice);
    top->addLayout(texts, 1);
    layout->addLayout(top);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("close"));
    // As the default button, Close is triggered by Enter. Clicking it calls accept(), which closes
    // the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}
