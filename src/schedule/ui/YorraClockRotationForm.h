#pragma once

#include "platform/ProgramServices.h"
#include "schedule/RotationList.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

// What tells the moon-gate window and the merchant window apart.
struct TRotationFormConfig {
    const char* FormName; // object name of the window
    const char* Caption;
    const char* GridName;
    std::string RotationFile;
    std::string ResetSource; // the shipped list, never written
    TRotationKind Kind;
    const char* ResetQuestion; // the first of the two questions before a reset
};

// Shows a rotation list with its current entry marked and edits it: add, delete, move one entry,
// rotate the whole list, reset to the shipped list; only OK writes the file and makes the main
// window read it again. The list the main window looks up is the one handed in.
class TYorraClockRotationForm : public QWidget {
    Q_OBJECT
  public:
    TYorraClockRotationForm(TProgramServices& services, TRotationFormConfig config,
                            TRotationList& rotation, QWidget* parent = nullptr);

    TRotationList& RotationList() { return rotation_; }
    bool EditMode() const { return editMode_; }
    // The entries as the grid holds them.
    const std::vector<std::string>& Rows() const { return editor_.Rows(); }

    // Why the window closes. The buttons set it; the window's own close box finds it reset
    // after every close, so a close box always counts as itself (asks while editing), never
    // as a repeat of an earlier OK.
    enum class TCloseReason { CloseBox, Ok, Cancel, Close };

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* MakeButton(const char* name, const char* caption);
    void FormShow();
    bool FormClose();
    void ShowRotationFile(const std::string& path);
    void SetEditMode(bool on);
    void RefreshMarks(bool selectCurrent);
    void FillGrid();
    void TakeSelection();
    void Command(void (TRotationEditor::*command)());
    void CloseWith(TCloseReason reason);
    void PlaySound(const std::string& file);

    void EditedOnBitBtnClick();
    void DeleteBitBtnClick();
    void InitializationBitBtnClick();
    void GridRowMoved(int from, int to);

    TProgramServices& s_;
    TRotationFormConfig config_;
    TRotationList& rotation_;
    TRotationEditor editor_;
    TCloseReason closeReason_ = TCloseReason::CloseBox;
    bool editMode_ = false;
    bool filling_ = false;
    int dragFrom_ = -1;

    QTableWidget* grid_ = nullptr;
    QPushButton* editedOnButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* upButton_ = nullptr;
    QPushButton* downButton_ = nullptr;
    QPushButton* allUpButton_ = nullptr;
    QPushButton* allDownButton_ = nullptr;
    QPushButton* initializationButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

// "ムーンゲートの行き先" over "PeriodicData/YorraPDAGate5.ini".
class TYorraClockMoonGateForm : public TYorraClockRotationForm {
    Q_OBJECT
  public:
    TYorraClockMoonGateForm(TProgramServices& services, TRotationList& rotation,
                            QWidget* parent = nullptr);
};

// "プライスどこ～？" over "PeriodicData/YorraPDAPrice.ini".
class TYorraClockPriceForm : public TYorraClockRotationForm {
    Q_OBJECT
  public:
    TYorraClockPriceForm(TProgramServices& services, TRotationList& rotation,
                         QWidget* parent = nullptr);
};
