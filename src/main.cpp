/*
 * Starts the Qt application, installs the desktop platform for the main window's run, and
 * uninstalls it before that stack object goes away, so later calls get the silent fallback.
 */
#include "app/mainwindow.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rovanta"));
    QtPlatform platform;
    Platform::install(&platform);

    QStringList args = QApplication::arguments();
    args.removeFirst();
    const int rc = MainWindow::runProgram(args);
    Platform::install(nullptr);
    return rc;
}
