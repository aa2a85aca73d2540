/*
 * Passes the question to Qt's static file dialog, which returns an empty string on cancel.
 */
#include "platform/FileDialog.h"

#include <QFileDialog>

QString TQtFileDialog::GetOpenFileName(QWidget* parent, const QString& caption,
                                       const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}
