#pragma once

#include "album/ScreenShotList.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

// The album's list as a grid of three columns: the mark "●" of the picture shown, the date
// and the file name. Rows count from 1 as the album counts them (0 is the title row).
class TScreenShotGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The pictures to list; with none the grid keeps one empty row.
    void SetEntries(std::vector<TScreenShotEntry> entries);
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const TScreenShotEntry& Entry(int row) const { return entries_[row - 1]; }
    // The row carrying the mark; 0 for none.
    void SetMarkRow(int row);
    int MarkRow() const { return markRow_; }
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<TScreenShotEntry> entries_;
    std::vector<QString> dates_;
    int markRow_ = 0;
};

// The grid control: whole-row selection, 16-pixel rows on a light yellow background. It tells
// its window of the inputs that show a picture.
class TScreenShotStringGrid : public QTableView {
    Q_OBJECT
  public:
    explicit TScreenShotStringGrid(QWidget* parent = nullptr);

    // The selected row (1 ... ) and the top row shown.
    int SelectedRow() const;
    void SelectRow(int row);
    int TopRow() const;
    void SetTopRow(int row);

  signals:
    void EnterPressed();
    void LeftButtonPressed();
    void SideArrowReleased();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
