#pragma once

#include "platform/ProgramServices.h"

#include <QDialog>

class QLabel;
class THotKeyEdit;

// キーボードで呼び出し: captures the global key combination that switches between the program
// and the window behind it, and stores it ("WindowActiveShotCut").
class TYorraClockShortCutSettingForm : public QDialog {
    Q_OBJECT
  public:
    explicit TYorraClockShortCutSettingForm(TProgramServices& services, QWidget* parent = nullptr);

    void SetShotCutButtonClick();
    void WindowActiveHotKeyChange();
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    // Whether the combination has a modifier; shows the red warning when not.
    bool ValidateShortCut(TShortCut combination);
    void RefreshCurrentKeyLabel();

    TProgramServices& s_;
    THotKeyEdit* windowActiveHotKey_ = nullptr;
    QLabel* setShotCutLabel_ = nullptr;
    QLabel* shotCutCheckLabel_ = nullptr;
};
