/*
 * Shows the current vehicle's picture from the file whose path is in the BILD field of qryStamm,
 * and lets the user change or drop that link with the mouse. showVehiclePicture loads the file
 * into m_pixmap and picks the status text. updateScaled turns m_pixmap into the label's scaled
 * pixmap and runs again on each resize. A mouse press leads to choosePicture or removePicture, and
 * both end in saveBild. saveBild writes BILD and reloads through showVehiclePicture, so the shown
 * picture follows the stored path.
 */
#include "picturepage.h"

#include "data/datastore.h"
#include "platform/platform.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

PicturePage::PicturePage(DataStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("PicturePage"));
    auto *layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("pictureStatus"));
    layout->addWidget(m_status);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setAlignment(Qt::AlignCenter);
    // The 1x1 minimum lets the label shrink below the current pixmap's size.
    m_picture->setMinimumSize(1, 1);
    // With the Ignored policy the label takes its size from the layout and not from the pixmap, so
    // scaling to its size in updateScaled cannot push the layout to grow.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_picture->setToolTip(QStringLiteral("Bild auswählen mit linker Maustaste\nBild löschen mit rechter Maustaste"));
    // Presses over the picture pass through to the page, so PicturePage::mousePressEvent gets
    // them.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_picture, 1);
    // The page carries the same hint because the page, not the label, receives the mouse.
    setToolTip(m_picture->toolTip());
}

void PicturePage::showVehiclePicture()
{
    const QString path = m_store.qryStamm.value(QStringLiteral("BILD")).toString();
    // Reset first, so a failed load never leaves the previous vehicle's picture on screen.
    m_pixmap = QPixmap();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        // Applies the orientation stored in the image file, so photos taken sideways appear
        // upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (!image.isNull())
            m_pixmap = QPixmap::fromImage(image);
    }
    // Runs before the status decision so the label is cleared when there is no picture.
    updateScaled();
    if (!m_pixmap.isNull()) {
        m_status->hide();
        return;
    }
    m_status->show();
    // The three texts separate an empty link, a path that is not a file, and a file that exists
    // but could not be read as an image.
    if (path.isEmpty())
        m_status->setText(QStringLiteral(" Keine Bild-Verknüpfung vorhanden."));
    else if (!QFileInfo(path).isFile())
        m_status->setText(QStringLiteral(" Bild-Verknüpfung nicht gefunden: ") + path);
    else
        m_status->setText(QStringLiteral(" Bild kann nicht angezeigt werden: ") + path);
}

void PicturePage::updateScaled()
{
    if (m_pixmap.isNull()) {
        m_picture->clear();
        return;
    }
    // Each call scales from the unscaled m_pixmap, so repeated resizes do not lose quality; for
    // example, 2000x1000 in a 400x300 label becomes 400x200.
    m_picture->setPixmap(m_pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PicturePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateScaled();
}

void PicturePage::mousePressEvent(QMouseEvent *event)
{
    // With no current vehicle row there is nothing to link, so clicks are ignored.
    if (m_store.qryStamm.currentRow() < 0)
        return;
    // Every button other than the right one, including the middle one, opens the chooser.
    if (event->button() == Qt::RightButton)
        removePicture();
    else
        choosePicture();
}

void PicturePage::saveBild(const QString &path)
{
    try {
        m_store.qryStamm.setValue(QStringLiteral("BILD"), path);
        m_store.qryStamm.post();
    } catch (const DbError &e) {
        // After a failed write the pending edit is cancelled so the row does not stay in edit
        // state; the reload below then shows whatever BILD holds.
        if (m_store.qryStamm.isEditing())
            m_store.qryStamm.cancel();
        platform().showError(e.text());
    }
    showVehiclePicture();
}

void PicturePage::choosePicture()
{
    const QString path = platform().openFileName(
        QStringLiteral("Bilddatei auswählen"),
        QStringLiteral("Bilddateien|*.bmp;*.ico;*.jpg;*.jpeg;*.gif;*.png;*.wmf;*.emf;*.svg;*.tif;*.tiff;*.webp|Alle Dateien|*"),
        QString());
    if (path.isEmpty())
        return;
    // The absolute path is stored, so the link does not depend on the working directory.
    saveBild(QFileInfo(path).absoluteFilePath());
}

void PicturePage::removePicture()
{
    if (!platform().askYesNo(QStringLiteral("Bildverknüpfung löschen ?")))
        return;
    // The picture disappears at once, before the write and reload in saveBild.
    m_pixmap = QPixmap();
    updateScaled();
    saveBild(QString());
}
