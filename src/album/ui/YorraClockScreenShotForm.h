#pragma once

#include "maps/MDBitmap.h"
#include "maps/MDImageViewTypes.h"
#include "platform/ProgramServices.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QToolButton;
class TMDImageViewScrollBox;
class TScreenShotGridModel;
class TScreenShotStringGrid;
class TYorraClockScreenShotRectDlg;

// "おもいであるばむ": the game's screenshots, newest first, with their dates; the selected one in
// an image view that fits, zooms and scrolls; steps to the next newer or older picture; a copy
// to the desktop, a cut-out saved as a new JPEG on the desktop, and the move to the recycle
// bin. It writes nothing into the screenshot folder. Created at program start; closing hides.
class TYorraClockScreenShotForm : public QWidget {
    Q_OBJECT
  public:
    explicit TYorraClockScreenShotForm(TProgramServices& services, QWidget* parent = nullptr);
    ~TYorraClockScreenShotForm() override;

    // Closing then skips the OK sound and the closing animation (the program's end).
    bool SilentClose() const { return silentClose_; }
    void SetSilentClose(bool value) { silentClose_ = value; }
    // Back to the state before minimising, when minimised.
    void RestoreFromMinimized();
    Qt::WindowStates LastWindowState() const { return lastWindowState_; }

    // Reads the screenshot folder afresh and selects WantedRow with WantedTopRow at the top
    // (each held within the list), showing the selected picture.
    void RefreshList(int WantedRow, int WantedTopRow);
    // Shows the picture of a list row.
    void ShowRow(int Row);

    const QString& CurrentFile() const { return currentFile_; }
    int CurrentRow() const { return currentRow_; }
    TMDImageViewScrollBox* ImageView() const { return view_; }
    TScreenShotStringGrid* Grid() const { return grid_; }
    // The cut-out dialog while it exists (created on the first cut, freed at closing).
    TYorraClockScreenShotRectDlg* RectDlg() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void CreateControls();
    void CreatePopupMenu();
    QToolButton* AddToolButton(QWidget* bar, const char* name, const QString& caption,
                               const QString& hint, bool checkable);
    void PlaySound(const std::string& file);
    void SetButtonsEnabled(bool enabled);
    void ShowNoPictures();

    void ZentaiToolButtonClick();
    void JissunToolButtonClick();
    void ZoomInToolButtonClick();
    void ZoomOutToolButtonClick();
    void PriorToolButtonClick();
    void NextToolButtonClick();
    void StepTo(int row);
    void FileDesktopCopyToolButtonClick();
    void RectCopyToolButtonClick();
    void GomibakoToolButtonClick();
    void MapPopupMenuPopup();
    void ScreenShotStringGridChoose(bool moveTool);
    void MDImageViewScrollBox1ImageZoomChenge(int zoom, TImageZoomMode mode);
    void MDImageViewScrollBox1ImageMouseToolChenge(TImageMouseTool tool);
    void MDImageViewScrollBox1ImageRect(const TMDBitmap& bitmap);

    TProgramServices& s_;
    QString currentFile_;
    int currentRow_ = 0;
    bool silentClose_ = false;
    Qt::WindowStates lastWindowState_;

    QToolButton* zentaiButton_ = nullptr;
    QToolButton* jissunButton_ = nullptr;
    QToolButton* zoomInButton_ = nullptr;
    QToolButton* zoomOutButton_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QToolButton* priorButton_ = nullptr;
    QToolButton* nextButton_ = nullptr;
    QToolButton* desktopCopyButton_ = nullptr;
    QToolButton* rectCopyButton_ = nullptr;
    QToolButton* gomibakoButton_ = nullptr;
    TScreenShotGridModel* model_ = nullptr;
    TScreenShotStringGrid* grid_ = nullptr;
    QSplitter* splitter_ = nullptr;
    TMDImageViewScrollBox* view_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* statusDate_ = nullptr;
    QLabel* statusName_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QPointer<TYorraClockScreenShotRectDlg> rectDlg_;
};
