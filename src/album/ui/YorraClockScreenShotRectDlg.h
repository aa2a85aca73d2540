#pragma once

#include "album/FileSizeList.h"
#include "maps/MDBitmap.h"
#include "platform/ProgramServices.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QRadioButton;
class QPushButton;
class QToolButton;
class TMDImageViewScrollBox;

// Confirms a rectangle cut out of a picture before its owner saves it as a JPEG on the
// desktop: shows the cut-out, offers the full size or the size shown, with the JPEG size of
// each, and can pick by itself the largest zoom whose JPEG stays within a size of the list
// "ImageFileSave.ini". The owner names and writes the file; the dialog only hands over the
// chosen picture. It keeps its zoom between uses.
class TYorraClockScreenShotRectDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TYorraClockScreenShotRectDlg(TProgramServices& services, QWidget* parent = nullptr);

    // The cut-out, shown in the current zoom mode; the size captions follow.
    void SetRectBitmap(const TMDBitmap& Bitmap);
    // The picture to save: the full cut-out or the one shown, by the radio buttons. Throws
    // std::logic_error with the program's text when neither is checked.
    const TMDBitmap& ChosenGraphic() const;
    // Reads the size list and shows the dialog modally. A size list that cannot be read is
    // said in a message, and the dialog ends with Rejected without showing.
    int exec() override;

    void UpdateSizeCaptions();
    // The size menu's choice: the full cut-out when it fits the limit, else the first zoom
    // of 90, 80, ..., 10 that fits, else a warning that changes nothing.
    void ChooseFileSize(const TFileSizeEntry& entry);

    TMDImageViewScrollBox* ImageView() const { return view_; }
    QMenu* FileSizeZoomPopupMenu() const { return fileSizeMenu_; }

    // Asks about a cut-out for its owner: the owner's dialog (made on first use) gets the
    // picture and shows modally with the open sound. True when the user said yes and the
    // dialog is still there to hand over ChosenGraphic().
    static bool ConfirmCutOut(QPointer<TYorraClockScreenShotRectDlg>& dialog, QWidget* owner,
                              TProgramServices& services, const TMDBitmap& bitmap);

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void RebuildFileSizeMenu();
    void PlaySound(const std::string& file);
    void ZoomButtonsFollow(int zoom, int mode);
    void ZentaiToolButtonClick();
    void JissunToolButtonClick();
    void ZoomInToolButtonClick();
    void ZoomOutToolButtonClick();

    TProgramServices& s_;
    std::vector<TFileSizeEntry> sizes_;
    QToolButton* zentaiButton_;
    QToolButton* jissunButton_;
    QToolButton* zoomInButton_;
    QToolButton* zoomOutButton_;
    QToolButton* fileSizeButton_;
    QMenu* fileSizeMenu_;
    QFrame* bevel_;
    TMDImageViewScrollBox* view_;
    QRadioButton* normalSave_;
    QRadioButton* viewSave_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
