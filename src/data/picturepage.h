#pragma once
// The page "Bild": the vehicle's picture, linked by path. A click picks a picture file, a right
// click removes the link.

#include <QPixmap>
#include <QWidget>

class DataStore;
class QLabel;

class PicturePage : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePage(DataStore &store, QWidget *parent = nullptr);

    // Step of the vehicle-change handling: show the picture or say why there is none.
    void showVehiclePicture();
    void choosePicture();
    void removePicture();

    QLabel *statusLine() const { return m_status; }
    bool hasPicture() const { return !m_pixmap.isNull(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateScaled();
    void saveBild(const QString &path);

    DataStore &m_store;
    QLabel *m_status;
    QLabel *m_picture;
    QPixmap m_pixmap;
};
