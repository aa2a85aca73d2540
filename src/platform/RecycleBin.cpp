#include "platform/RecycleBin.h"

#include <QFile>

bool TFreedesktopRecycleBin::MoveToRecycleBin(const std::string& fileName, std::string& reason) {
    QFile file(QFile::decodeName(fileName.c_str()));
    if (!file.exists()) {
        reason = "the file does not exist";
        return false;
    }
    if (file.moveToTrash())
        return true;
    reason = file.errorString().toStdString();
    if (reason.empty() || file.error() == QFileDevice::NoError)
        reason = "no trash can take it";
    return false;
}
