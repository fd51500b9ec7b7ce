#pragma once
// The process-wide values of a run: where the files are, how the database was opened, and the
// settings held in memory.

#include <QString>

struct AppContext {
    // Where things live. The data folder ends with a '/'.
    QString programFolder;
    QString dataFolder;

    // Flags of the start-up preparation.
    bool mobile = false;
    bool restore = false;
    bool dbError = false;
    bool tyreTable = false;
    bool mustQuit = false;      // the connection was refused: the program ends
    bool preparedFully = false; // every step of the preparation ran

    // The database location.
    QString server;
    QString dbPath; // the settings value DBPfad
    QString databaseFile() const { return dbPath.isEmpty() ? dataFolder + QStringLiteral("rov6_test.dat") : dbPath; }

    // Settings in memory.
    bool sound = false;
    bool saveWindow = false;
    bool remVisible = false;
    int remGreen = 2;
    int remYellow = 1;
    int remRed = 0;

    QString settingsPath() const { return dataFolder + QStringLiteral("rov6_test.ini"); }
};
