#include "platform/RecycleBin.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

bool TFreedesktopRecycleBin::MoveToRecycleBin(const std::string& fileName, std::string& reason) {
    QFile file(QFile::decodeName(fileName.c_str()));
    if (!file.exists()) {
        reason = "the file does not exist";
        return false;
    }
    // Qt makes the home trash only inside an existing data folder; without one it moves the
    // file into "files/" below the working folder instead, so the folder is made first.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome)) {
        reason = "no folder for the trash: " + dataHome.toStdString();
        return false;
    }
    if (file.moveToTrash())
        return true;
    reason = file.errorString().toStdString();
    if (reason.empty() || file.error() == QFileDevice::NoError)
        reason = "no trash can take it";
    return false;
}
