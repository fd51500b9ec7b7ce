#pragma once
// The window "Über das Programm": name, version and the maker's notice.

#include <QDialog>

class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};
