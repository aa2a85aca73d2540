#pragma once

#include "maps/MDBitmap.h"
#include "maps/MDImageViewTypes.h"
#include "maps/MapLabels.h"
#include "maps/MapWindowRules.h"
#include "platform/ProgramServices.h"
#include "storage/ClientDataSet.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabBar;
class QToolButton;
class TMDImageViewScrollBox;
class TShineSpeedButton;
class TYorraClockScreenShotRectDlg;

// 地図みえみえ: continent and area tabs, the area's picture with the memos' labels and points
// and its grid, an overview beside it, and buttons along the edges to the neighbouring places.
// The main window's instance only shows; the memo pad's own instance, shown modally with edit
// permission, reports label and point placements through OnMapLabelPlace and OnMapPointPlace.
class TYorraClockMapForm : public QDialog {
    Q_OBJECT
  public:
    explicit TYorraClockMapForm(TProgramServices& services, QWidget* parent = nullptr);
    ~TYorraClockMapForm() override;

    // Request fields, written by the opener before showing.
    bool EditPermitted = false;
    QString RequestCaption;
    std::string MemoTableFile;
    int MemoId = 0;
    // Closing skips the OK sound and the closing animation.
    bool SilentClose = false;

    // (Sender, AreaName, X, Y); the area is "" and X, Y are 0 when the user removes the label
    // or point. The receiver saves the memo file, which the window then redraws from.
    using TMapPlaceEvent =
        std::function<void(TYorraClockMapForm* Sender, const std::string& AreaName, int X, int Y)>;
    TMapPlaceEvent OnMapLabelPlace;
    TMapPlaceEvent OnMapPointPlace;

    // The main window's request rules: opening sound, restore, then show on the request (a
    // visible window is closed quietly and shown again) or, without one, bring it forward.
    void OpenMapWindow(const TMapWindowRequest& request);
    void RestoreFromMinimized();
    QString CurrentArea() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override { close(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum TSide { sideTop, sideBottom, sideLeft, sideRight };
    struct TEdge {
        TShineSpeedButton* Outer = nullptr;
        TShineSpeedButton* Inner = nullptr;
        QLabel* OuterText = nullptr; // upright text of the left and right buttons
        QLabel* InnerText = nullptr;
        std::vector<std::string> List;
    };

    void BuildControls();
    QToolButton* AddToolButton(QWidget* bar, const char* name, const QString& caption,
                               bool checkable);
    TShineSpeedButton* MakeEdgeButton(TSide side, bool outer, QLabel** text);
    void PlaySound(const std::string& file) const;

    void FillContinentTabs();
    void FillAreaTabs(const QString& continent);
    bool SelectTab(QTabBar* tabs, const QString& text);
    void LoadArea(const QString& area, bool rebuildGuide);
    void OpenOnMemo(const std::string& tableFile, int id);
    void RefreshLabels(bool rebuildGuide);
    void ReloadPlacements();
    void FillGuideList();
    void ReadNeighbours(const QString& area);
    void RefreshNeighbourButtons();
    void ShowNeighbourMenu(const std::vector<std::string>& list, QPoint screenPoint, bool outer);
    void ChooseNeighbourEntry(int index);
    void UpdateToolButtons(TImageMouseTool tool);
    void UpdateZoomButtons(TImageZoomMode mode, int zoom);
    void ShowPictureError(const QString& text);

    void ContinentTabChange();
    void AreaTabChange();
    void ZoomIn();
    void ZoomOut();
    void LabelEditClick();
    void PointEditClick();
    void GetXYClick();
    void RemovePlacement(const TMapPlaceEvent& notify);
    void ImageClick(int x, int y);
    void FileDesktopCopyClick();
    void ImageRect(const TMDBitmap& bitmap);
    void PutOnDesktop(const std::string& path, const QString& failure,
                      const std::function<void()>& write);
    void GuideItemChanged(QListWidgetItem* item);
    void PopupMenuShow();

    TProgramServices& s_;
    TClientDataSet mapClientDataSet_;
    TMapGroupGuide guide_;
    bool firstLoad_ = true;
    bool labelMode_ = false;
    bool pointMode_ = false;
    int getXYClicks_ = 0;
    std::vector<std::string> menuEntries_;
    Qt::WindowStates lastWindowState_;
    bool filling_ = false; // tabs or guide changed by the window itself

    QTabBar* continentTabs_ = nullptr;
    QTabBar* areaTabs_ = nullptr;
    QWidget* toolBar2_ = nullptr;
    QToolButton* zentai_ = nullptr;
    QToolButton* jissun_ = nullptr;
    QToolButton* rectCopy_ = nullptr;
    // Made on first use, freed when the window closes.
    QPointer<TYorraClockScreenShotRectDlg> rectDlg_;
    QToolButton* labelEdit_ = nullptr;
    QToolButton* labelDel_ = nullptr;
    QToolButton* pointEdit_ = nullptr;
    QToolButton* pointDel_ = nullptr;
    QToolButton* getXY_ = nullptr;
    QWidget* guidePanel_ = nullptr;
    QListWidget* guideList_ = nullptr;
    TMDImageViewScrollBox* view1_ = nullptr;
    TMDImageViewScrollBox* view2_ = nullptr;
    QLabel* pictureMessage_ = nullptr;
    std::array<TEdge, 4> edges_;
    QLabel* statusGrid_ = nullptr;
    QLabel* statusCaption_ = nullptr;
    QMenu* mapPopupMenu_ = nullptr;
    QMenu* areaPopupMenu_ = nullptr;
};
