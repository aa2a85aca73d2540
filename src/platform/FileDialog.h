#pragma once

#include <QString>

class QWidget;

// Every file choice of the program goes through this service, so that tests can answer it.
class IFileDialog {
  public:
    virtual ~IFileDialog() = default;
    // Asks for an existing file; an empty text when the user cancelled. filter is in the form
    // "WAVE ファイル (*.wav)", folder is where the dialog starts (may be empty).
    virtual QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
};

// The desktop's own file dialog.
class TQtFileDialog : public IFileDialog {
  public:
    QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override;
};
