/*
 * Builds the schedule window: one tab shows a data-bound grid over a schedule table loaded from
 * file, plus edit controls for the current row and four combo boxes for the default visibility
 * interval; the other tab holds four alarm sound paths. `table_` is bound to the grid and the row
 * controls through `source_`. The source's UpdateData, StateChange and DataChange signals keep the
 * area pick lists, the default for new rows, and the per-row lock on columns and controls up to
 * date. FormShow attaches the grid, retries a failed load and refreshes the sound paths. Closing
 * commits any open cell, stores the settings and saves the table, but only if it loaded. Clicking
 * either of two labels counts toward showing the hidden columns.
 */
#include "schedule/ui/YorraClockYoteiHyouForm.h"

#include "platform/ErrorMessage.h"
#include "schedule/ScheduleTable.h"
#include "schedule/ui/DBControls.h"
#include "shell/ui/KuDBGrid.h"
#include "shell/ui/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every caption here is Japanese, so literals must be read as UTF-8 rather than Latin-1.
QString Q(const char* text) {
    return QString::fromUtf8(text);
}

// Returns "0" through `last`; with `withEmpty`, a blank entry comes first, so number i sits at
// index i+1 (last=23 gives 25 entries, with "0" at index 1).
QStringList NumberList(int last, bool withEmpty) {
    QStringList list;
    if (withEmpty)
        list << QString();
    for (int i = 0; i <= last; ++i)
        list << QString::number(i);
    return list;
}

// The names are string_views, which need not end in a null, so both pointer and size are passed.
QStringList AlarmNameList() {
    QStringList list;
    for (std::string_view name : ScheduleAlarmNames)
        list << QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    return list;
}

const QColor GridColor(255, 255, 224);
const QColor LockedSystemCheckColor(224, 255, 255);

// Builds one grid column bound to `field`; an empty pick list means free entry in the grid.
TKuColumn Column(const char* field, const QString& caption, int width,
                 const QStringList& pickList = {}) {
    TKuColumn column;
    column.FieldName = Q(field);
    column.Title.Caption = caption;
    column.Width = width;
    column.PickList = pickList;
    return column;
}

// Builds twelve editable columns, then four read-only extra columns captioned with their own field
// names. Columns from YoteiHyouFirstHiddenColumn up to YoteiHyouColumnCount are then hidden. Index
// 7 is Area, which RebuildAreaLists and AddArea address by number, so the order here must not
// change.
std::vector<TKuColumn> YoteiHyouColumns() {
    const QStringList hours = NumberList(23, false), minutes = NumberList(59, false);
    // The interval columns get a leading blank so a row can leave its start or end unset.
    const QStringList hoursOrNone = NumberList(23, true), minutesOrNone = NumberList(59, true);
    std::vector<TKuColumn> columns = {
        Column("Hour", Q("時"), 32, hours),
        Column("Minutes", Q("分"), 32, minutes),
        Column("StartHour2", Q("時"), 32, hoursOrNone),
        Column("StartMinutes", Q("分"), 32, minutesOrNone),
        Column("EndHour2", Q("時"), 32, hoursOrNone),
        Column("EndMinutes", Q("分"), 32, minutesOrNone),
        Column("CheckVisible", Q("表示"), 30),
        Column("Area", Q("エリア"), 120),
        Column("Place", Q("場所"), 64),
        Column("AlarmName", Q("アラーム"), 120, AlarmNameList()),
        Column("SystemCheck", Q("編集不可"), 64),
        Column("Memo", Q("メモ"), 184),
    };
    for (const char* name : {"AllMinMin1", "AllMinMax1", "AllMinMin2", "AllMinMax2"}) {
        TKuColumn column = Column(name, Q(name), 50);
        column.ReadOnly = true;
        columns.push_back(column);
    }
    // The loop indexes `columns` directly, so YoteiHyouColumnCount must not exceed the sixteen
    // columns built above.
    for (int i = YoteiHyouFirstHiddenColumn; i < YoteiHyouColumnCount; ++i)
        columns[static_cast<std::size_t>(i)].Visible = false;
    return columns;
}

// Only these two states have a pending row that the row OK/cancel buttons can post or drop.
bool IsEditing(TDataSetState state) {
    return state == TDataSetState::Edit || state == TDataSetState::Insert;
}

// No blank entry is added, so the selected index equals the number shown (index 30 shows "30");
// IntervalBoxes depends on this.
QComboBox* TimeComboBox(QWidget* parent, const char* name, int last) {
    auto* box = new QComboBox(parent);
    box->setObjectName(Q(name));
    box->addItems(NumberList(last, false));
    return box;
}

} // namespace

// The window flags leave out a maximise button. CreateControls must run before FormCreate, because
// FormCreate fills the interval boxes, binds the grid's source and adds items to `alarmBox_`.
TYorraClockYoteiHyouForm::TYorraClockYoteiHyouForm(TProgramServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      s_(services), table_(ScheduleTableFields()) {
    setObjectName(Q("YoteiHyouForm"));
    setWindowTitle(Q("よていひょう"));
    setMinimumSize(915, 632);
    CreateControls();
    FormCreate();
}

// Members such as `source_` and `table_` are destroyed before the QWidget base deletes its child
// grid. Unhooking them first keeps the grid from holding a pointer to a destroyed source.
TYorraClockYoteiHyouForm::~TYorraClockYoteiHyouForm() {
    grid_->SetDataSource(nullptr);
    source_.SetDataSet(nullptr);
}

void TYorraClockYoteiHyouForm::CreateControls() {
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(Q("PageControl1"));
    pageControl_->addTab(CreateSchedulePage(), Q("よてい"));
    pageControl_->addTab(CreateSoundPage(), Q("おと"));
    // Any tab switch plays the click sound.
    connect(pageControl_, &QTabWidget::currentChanged, this,
            [this] { PlaySound(s_.Ini.ClickWavFileName()); }); // PageControl1Change

    auto* okButton = new QPushButton(Q("おわったよ(&C)"), this);
    okButton->setObjectName(Q("OkBitBtn"));
    // OK only closes the window; committing and saving happen in closeEvent through FormClose, so
    // the close box saves the same way.
    connect(okButton, &QPushButton::clicked, this, &QWidget::close); // OkBitBtnClick

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageControl_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(okButton);
    layout->addLayout(bottom);

    // These three source signals drive all row-level behaviour: UpdateData fixes the row before it
    // is written, StateChange handles the insert default and the button states, and DataChange
    // sets the lock.
    connect(&source_, &TDataSource::UpdateData, this,
            &TYorraClockYoteiHyouForm::YoteiHyouDataSourceUpdateData);
    connect(&source_, &TDataSource::StateChange, this,
            &TYorraClockYoteiHyouForm::YoteiHyouDataSourceStateChange);
    connect(&source_, &TDataSource::DataChange, this,
            &TYorraClockYoteiHyouForm::YoteiHyouDataSourceDataChange);
}

QWidget* TYorraClockYoteiHyouForm::CreateSchedulePage() {
    auto* page = new QWidget;
    page->setObjectName(Q("TabSheet1"));
    auto* layout = new QVBoxLayout(page);

    // The default intervals and the example line.
    auto* top = new QHBoxLayout;
    auto label = [page](const char* name, const char* text) {
        auto* l = new QLabel(Q(text), page);
        l->setObjectName(Q(name));
        return l;
    };
    // The order is start hour, start minutes, end hour, end minutes; IntervalBoxes and
    // SetIntervalBoxes index the boxes in this order.
    intervalBoxes_ = {TimeComboBox(page, "StartHourTimeComboBox", 23),
                      TimeComboBox(page, "StartMinutesTimeComboBox", 59),
                      TimeComboBox(page, "EndHourTimeComboBox", 23),
                      TimeComboBox(page, "EndMinutesTimeComboBox", 59)};
    // Created ahead of the layout because this label is also one of the two unlock click targets.
    label3_ = label("Label3", "後に見えなくなる");
    top->addWidget(label("Label12", "前・後が未設定の物は、時間より"));
    top->addWidget(intervalBoxes_[0]);
    top->addWidget(label("Label13", "："));
    top->addWidget(intervalBoxes_[1]);
    top->addWidget(label("Label1", "前から見える"));
    top->addWidget(intervalBoxes_[2]);
    top->addWidget(label("Label14", "："));
    top->addWidget(intervalBoxes_[3]);
    top->addWidget(label3_);
    top->addStretch(1);
    layout->addLayout(top);
    exampleLabel_ = label("ExampleStartEndTimeLabel", "");
    layout->addWidget(exampleLabel_);
    // Start/End Hour/Minutes TimeComboBoxChange.
    for (QComboBox* box : intervalBoxes_)
        connect(box, &QComboBox::currentIndexChanged, this,
                &TYorraClockYoteiHyouForm::ShowExampleLine);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);

    // The grid and its buttons.
    auto* left = new QVBoxLayout;
    middle->addLayout(left, 1);
    grid_ = new TKuDBGrid(page);
    grid_->setObjectName(Q("YoteiHyouKuDBGrid"));
    grid_->SetMessageBox(&s_.Messages);
    grid_->SetColor(GridColor);
    // Only the first two stripe colours are set; the last two entries are left empty.
    grid_->SetStripeRowColors({TKuColor{255, 255, 160}, TKuColor{166, 202, 240}, {}, {}});
    grid_->SetOptionsKu({TDBGridOptionKu::dgxBoolCheckBox, TDBGridOptionKu::dgxNotCtrlDelKey});
    using enum TDBGridOption;
    grid_->SetOptions(
        {dgEditing, dgTitles, dgColLines, dgRowLines, dgAlwaysShowSelection, dgCancelOnExit});
    grid_->SetTitleHeight(32);
    // The numbers 0, 2 and 4, each with a span of 2, line up with the hour/minute column pairs for
    // time, start interval and end interval in YoteiHyouColumns.
    grid_->SetTitleLayout({Q("0,2,時間"), Q("2,2,前間隔"), Q("4,2,後間隔")});
    grid_->SetColumns(YoteiHyouColumns());
    left->addWidget(grid_, 1);
    auto* gridButtons = new QHBoxLayout;
    addButton_ = new QPushButton(Q("ふやす(&F)"), page);
    addButton_->setObjectName(Q("AddBitBtn"));
    deleteButton_ = new QPushButton(Q("へらす(&K)"), page);
    deleteButton_->setObjectName(Q("DeleteBitBtn"));
    // Hidden until DataChange finds a locked row.
    systemCheckLabel_ = label("SystemCheckLabel", "この予定は「表示・前間隔」しか変更できないの～");
    QFont bold = systemCheckLabel_->font();
    bold.setBold(true);
    systemCheckLabel_->setFont(bold);
    systemCheckLabel_->setStyleSheet(Q("color: rgb(255, 0, 0);"));
    systemCheckLabel_->setVisible(false);
    gridButtons->addWidget(addButton_);
    gridButtons->addWidget(deleteButton_);
    gridButtons->addWidget(systemCheckLabel_);
    gridButtons->addStretch(1);
    left->addLayout(gridButtons);
    connect(addButton_, &QPushButton::clicked, this, &TYorraClockYoteiHyouForm::AddBitBtnClick);
    connect(deleteButton_, &QPushButton::clicked, this,
            &TYorraClockYoteiHyouForm::DeleteBitBtnClick);

    // The current row's controls.
    groupBox_ = new QGroupBox(Q(" よていのイベント内容 "), page);
    groupBox_->setObjectName(Q("YoteihyouGroupBox"));
    groupBox_->setFixedWidth(300);
    middle->addWidget(groupBox_);
    auto* g = new QGridLayout(groupBox_);
    // Each box is bound to one field of `source_`, so choosing or typing a value edits the current
    // record.
    auto combo = [this](const char* name, const char* field, const QStringList& items,
                        bool editable) {
        auto* box = new TDBComboBox(&source_, Q(field), editable, groupBox_);
        box->setObjectName(Q(name));
        box->addItems(items);
        return box;
    };
    auto glabel = [this](const char* text, const char* name = nullptr) {
        auto* l = new QLabel(Q(text), groupBox_);
        if (name)
            l->setObjectName(Q(name));
        return l;
    };
    // The hour and minute of the event always need a number, while start and end may be blank,
    // matching the grid's pick lists.
    const QStringList hours = NumberList(23, false), minutes = NumberList(59, false);
    const QStringList hoursOrNone = NumberList(23, true), minutesOrNone = NumberList(59, true);
    hourBox_ = combo("HourDBComboBox", "Hour", hours, true);
    minutesBox_ = combo("MinutesDBComboBox", "Minutes", minutes, true);
    startHourBox_ = combo("StartHourDBComboBox", "StartHour2", hoursOrNone, true);
    startMinutesBox_ = combo("StartMinutesDBComboBox", "StartMinutes", minutesOrNone, true);
    endHourBox_ = combo("EndHourDBComboBox", "EndHour2", hoursOrNone, true);
    endMinutesBox_ = combo("EndMinutesDBComboBox", "EndMinutes", minutesOrNone, true);
    // The area items come later from RebuildAreaLists at each show; alarm names are added in
    // FormCreate, and that box accepts no free text.
    areaBox_ = combo("AreaDBComboBox", "Area", {}, true);
    alarmBox_ = combo("AlarmNameDBComboBox", "AlarmName", {}, false);
    checkVisibleBox_ = new TDBCheckBox(&source_, Q("CheckVisible"), Q("表示"), groupBox_);
    checkVisibleBox_->setObjectName(Q("CheckVisibleDBCheckBox"));
    placeEdit_ = new TDBEdit(&source_, Q("Place"), groupBox_);
    placeEdit_->setObjectName(Q("PlaceDBEdit"));
    memo_ = new TDBMemo(&source_, Q("Memo"), groupBox_);
    memo_->setObjectName(Q("MemoDBMemo"));
    label9_ = glabel("後にみえなくなる", "Label9");
    int row = 0;
    // Places the caption, the hour box, a colon, the minute box and the trailing label on one grid
    // row, then moves to the next row.
    auto timeRow = [&](const char* caption, QComboBox* h, QComboBox* m, QLabel* after) {
        g->addWidget(glabel(caption), row, 0);
        g->addWidget(h, row, 1);
        g->addWidget(glabel("："), row, 2);
        g->addWidget(m, row, 3);
        g->addWidget(after, row, 4);
        ++row;
    };
    timeRow("時間", hourBox_, minutesBox_, glabel("より"));
    timeRow("", startHourBox_, startMinutesBox_, glabel("前からみえる"));
    timeRow("", endHourBox_, endMinutesBox_, label9_);
    g->addWidget(checkVisibleBox_, row++, 1, 1, 4);
    g->addWidget(glabel("エリア"), row, 0);
    g->addWidget(areaBox_, row++, 1, 1, 4);
    g->addWidget(glabel("場所"), row, 0);
    g->addWidget(placeEdit_, row++, 1, 1, 4);
    g->addWidget(glabel("アラーム"), row, 0);
    g->addWidget(alarmBox_, row++, 1, 1, 4);
    g->addWidget(memo_, row++, 0, 1, 5);
    // The memo row takes all spare height.
    g->setRowStretch(row - 1, 1);
    dbOkButton_ = new QPushButton(Q("変更する(&Y)"), groupBox_);
    dbOkButton_->setObjectName(Q("DBOkBitBtn"));
    dbCancelButton_ = new QPushButton(Q("変更やめた(&N)"), groupBox_);
    dbCancelButton_->setObjectName(Q("DBCancelBitBtn"));
    auto* dbButtons = new QHBoxLayout;
    dbButtons->addWidget(dbOkButton_);
    dbButtons->addWidget(dbCancelButton_);
    g->addLayout(dbButtons, row, 0, 1, 5);
    connect(dbOkButton_, &QPushButton::clicked, this, &TYorraClockYoteiHyouForm::DBOkBitBtnClick);
    connect(dbCancelButton_, &QPushButton::clicked, this,
            &TYorraClockYoteiHyouForm::DBCancelBitBtnClick);

    // Both labels feed the same unlock counter through eventFilter.
    for (QLabel* unlock : {label3_, label9_})
        unlock->installEventFilter(this);
    return page;
}

QWidget* TYorraClockYoteiHyouForm::CreateSoundPage() {
    auto* page = new QWidget;
    page->setObjectName(Q("TabSheet2"));
    auto* layout = new QGridLayout(page);
    auto* note = new QLabel(Q("上になるほど優先的に音が鳴ります"), page);
    note->setObjectName(Q("AlarmLabel"));
    layout->addWidget(note, 0, 0, 1, 5);
    struct TRowNames {
        const char *Caption, *Edit, *Change, *Test, *Reset;
    };
    const TRowNames names[] = {
        {"ユーザーアラーム", "UserEdit", "UserAlarmEditButton", "UserAlarmTestButton",
         "UserAlarmResetButton"},
        {"フレッタアラーム", "FurettaEdit", "FurettaEditButton", "FurettaTestButton",
         "FurettaResetButton"},
        {"騎士アラーム", "KnightEdit", "KnightEditButton", "KnightTestButton", "KnightResetButton"},
        {"アルバイトアラーム", "ArbeitEdit", "ArbeitEditButton", "ArbeitTestButton",
         "ArbeitResetButton"},
    };
    // Each row pairs its line edit, filled in below, with TYorraClockIni members for the default
    // file, the current path and the setter. The fourth row uses the plain alarm file entry.
    soundRows_ = {{
        {nullptr, &TYorraClockIni::DefaultUserAlarmFile, &TYorraClockIni::UserAlarmWavFileName,
         &TYorraClockIni::SetUserAlarmWavFileName},
        {nullptr, &TYorraClockIni::DefaultFurettaAlarmFile,
         &TYorraClockIni::FurettaAlarmWavFileName, &TYorraClockIni::SetFurettaAlarmWavFileName},
        {nullptr, &TYorraClockIni::DefaultKnightAlarmFile, &TYorraClockIni::KnightAlarmWavFileName,
         &TYorraClockIni::SetKnightAlarmWavFileName},
        {nullptr, &TYorraClockIni::DefaultArbeitAlarmFile, &TYorraClockIni::AlarmWavFileName,
         &TYorraClockIni::SetAlarmWavFileName},
    }};
    // The lambdas capture `row` by reference into the member `soundRows_`, so they stay valid for
    // the life of the form. Assigning `soundRows_` again would lose the Edit pointers set here.
    for (int i = 0; i < 4; ++i) {
        TSoundRow& row = soundRows_[static_cast<std::size_t>(i)];
        const TRowNames& n = names[i];
        layout->addWidget(new QLabel(Q(n.Caption), page), i + 1, 0);
        row.Edit = new QLineEdit(page);
        row.Edit->setObjectName(Q(n.Edit));
        row.Edit->setReadOnly(true);
        // The path is read-only and takes the button colour, so it can only change through the
        // three buttons.
        QPalette grey = row.Edit->palette();
        grey.setColor(QPalette::Base, grey.color(QPalette::Button));
        row.Edit->setPalette(grey);
        layout->addWidget(row.Edit, i + 1, 1);
        auto button = [&](const char* name, const char* caption, int column) {
            auto* b = new QPushButton(Q(caption), page);
            b->setObjectName(Q(name));
            layout->addWidget(b, i + 1, column);
            return b;
        };
        connect(button(n.Change, "変更", 2), &QPushButton::clicked, this,
                [this, &row] { SoundEditButtonClick(row); });
        connect(button(n.Test, "鳴らしてみる", 3), &QPushButton::clicked, this,
                [this, &row] { SoundTestButtonClick(row); });
        connect(button(n.Reset, "元に戻す", 4), &QPushButton::clicked, this,
                [this, &row] { SoundResetButtonClick(row); });
    }
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(5, 1);
    return page;
}

// Resets the form state and loads the table once. `justCreated_` makes the first FormShow skip a
// second load attempt.
void TYorraClockYoteiHyouForm::FormCreate() {
    unlockClicks_ = 0;
    silentClose_ = false;
    lastWindowState_ = windowState();
    // Kept so StoreSettings can tell whether the user touched the boxes.
    shownBoxes_ = IntervalBoxesFromSettings(s_.Ini.StartYooraHour(), s_.Ini.StartYooraMinutes(),
                                            s_.Ini.EndYooraHour(), s_.Ini.EndYooraMinutes());
    SetIntervalBoxes(shownBoxes_);
    // Called directly because SetIntervalBoxes emits no change signal when an index stays at 0.
    ShowExampleLine();
    source_.SetDataSet(&table_);
    LoadTable();
    alarmBox_->addItems(AlarmNameList());
    justCreated_ = true;
}

// On success, clears `edited_` and any earlier error. On failure, keeps the message for FormShow.
// Either way, editing (grid, add button, row box) is enabled only when the table is loaded.
bool TYorraClockYoteiHyouForm::LoadTable() {
    try {
        table_.LoadFromFile(s_.Paths.GetScheduleFileName());
        table_.SetIndexFieldNames("Area;Hour;Place;Memo;ID");
        table_.SetFiltered(false);
        loaded_ = true;
        edited_ = false;
        loadError_.clear();
    } catch (const std::exception& e) {
        // The table stays closed and the file is never written over until a load succeeds.
        loaded_ = false;
        loadError_ = "よていひょうのファイルが読めなかったよ。\n" + std::string(e.what()) +
                     "\nファイルはそのままにして、見るだけで開くね。";
    }
    grid_->SetReadOnly(!loaded_);
    addButton_->setEnabled(loaded_);
    groupBox_->setEnabled(loaded_);
    return loaded_;
}

// Only shows caused by the program run FormShow; a window-system show, such as a restore from
// minimised, does not rerun it.
void TYorraClockYoteiHyouForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TYorraClockYoteiHyouForm::FormShow() {
    ShowUnlockColumns();
    pageControl_->setCurrentIndex(0);
    grid_->setFocus();
    // The grid is attached on every show and detached in FormClose.
    grid_->SetDataSource(&source_);
    // A table that failed to load is tried again at every later show.
    if (!loaded_ && !justCreated_)
        LoadTable();
    justCreated_ = false;
    if (loaded_) {
        RebuildAreaLists();
        // The load sorts by Area;Hour;Place;Memo;ID, while the shown grid sorts by
        // Area;Hour;Minutes;Place;Memo. First moves to the top row.
        table_.SetIndexFieldNames("Area;Hour;Minutes;Place;Memo");
        table_.First();
    }
    // The sound paths are reread from the settings through each row's Current getter.
    for (TSoundRow& row : soundRows_)
        row.Edit->setText(QString::fromStdString((s_.Ini.*row.Current)()));
    // Unlock clicks start over for each showing.
    unlockClicks_ = 0;
    s_.FormVisible.Schedule = true;
    ResetWindowShape(this);
    // Reported after the window is set up, so the message appears over this form.
    if (!loaded_)
        ShowError(s_, this, std::runtime_error(loadError_));
}

// The close is always accepted; FormClose reports its own errors instead.
void TYorraClockYoteiHyouForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// The order matters: the cell editor is committed and posted first so SaveTable sees that text.
// Settings are stored before the table is saved. `silentClose_` only suppresses the sound and the
// zoom effect.
void TYorraClockYoteiHyouForm::FormClose() {
    PostFromOutside();
    StoreSettings();
    SaveTable();
    grid_->SetDataSource(nullptr);
    if (!silentClose_) {
        PlaySound(s_.Ini.OkWavFileName());
        ZoomOutWindow(this);
    }
    s_.FormVisible.Schedule = false;
}

// A focused widget inside the grid, but not the grid itself, is an open cell editor. Calling the
// grid's commitData slot by name passes its text to the model before Post.
void TYorraClockYoteiHyouForm::PostFromOutside() {
    // The grid's open cell editor holds text the table has not seen yet; hand it over first.
    if (QWidget* focus = QApplication::focusWidget();
        focus && grid_->isAncestorOf(focus) && focus != grid_ && isAncestorOf(focus))
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, focus));
    try {
        // A post error is shown, not thrown, so a close still goes on to store settings and save.
        source_.Post();
    } catch (const std::exception& e) {
        ShowError(s_, this, e);
    }
}

// The interval settings are written only if the boxes differ from what was shown. All four sound
// paths are written on every call.
void TYorraClockYoteiHyouForm::StoreSettings() {
    try {
        // Untouched boxes leave the settings as they are (an older half hour stays 1.5).
        const TYoteiHyouIntervalBoxes boxes = IntervalBoxes();
        if (boxes != shownBoxes_) {
            s_.Ini.SetStartYooraHour(boxes.StartHour);
            s_.Ini.SetStartYooraMinutes(boxes.StartMinutes);
            s_.Ini.SetEndYooraHour(boxes.EndHour);
            s_.Ini.SetEndYooraMinutes(boxes.EndMinutes);
            shownBoxes_ = boxes;
        }
        for (TSoundRow& row : soundRows_)
            (s_.Ini.*row.Store)(row.Edit->text().toStdString());
    } catch (const std::exception& e) {
        ShowError(s_, this, e);
    }
}

// `edited_` outlives a failed save. For example, one edited row sets it, MergeChangeLog empties
// the log, and the save throws; `edited_` stays true, so the next close saves even though
// ChangeCount is now 0.
void TYorraClockYoteiHyouForm::SaveTable() {
    if (!loaded_)
        return; // never over a file that did not load
    if (table_.ChangeCount() > 0)
        edited_ = true;
    table_.MergeChangeLog();
    if (edited_) {
        try {
            table_.SaveToFile(s_.Paths.GetScheduleFileName());
            edited_ = false;
        } catch (const std::exception& e) {
            // The editor keeps its rows; the next close tries again.
            ShowError(
                s_, this,
                std::runtime_error(std::string(e.what()) +
                                   "\nよていひょうを保存できなかったよ。"
                                   "変更はまだ覚えてるから、次に閉じるときにもう一度保存するね。"));
        }
    }
    // Set on every save attempt for a loaded table, whether or not anything changed; the early
    // return skips it for a table that did not load.
    s_.EditedCheck.Edited = true;
}

// Remembers the last state that was not minimised (normal, maximised or full screen).
void TYorraClockYoteiHyouForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // FormResize: the state to return to from minimised.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized))
        lastWindowState_ = windowState();
}

// Does nothing unless minimised; otherwise returns to the state saved by changeEvent.
void TYorraClockYoteiHyouForm::RestoreFromMinimized() {
    if (windowState() & Qt::WindowMinimized)
        setWindowState(lastWindowState_);
}

// A mouse release on either unlock label counts one click. The event is still passed to the base
// class.
bool TYorraClockYoteiHyouForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == label3_ || watched == label9_) && event->type() == QEvent::MouseButtonRelease)
        Label3Click();
    return QWidget::eventFilter(watched, event);
}

// Clicks beyond YoteiHyouUnlockCount are ignored, so the counter never goes past it.
void TYorraClockYoteiHyouForm::Label3Click() {
    if (unlockClicks_ < YoteiHyouUnlockCount) {
        ++unlockClicks_;
        ShowUnlockColumns();
    }
}

// Only columns whose visibility differs from Unlocked() are replaced, which avoids needless
// SetColumn calls.
void TYorraClockYoteiHyouForm::ShowUnlockColumns() {
    const bool show = Unlocked();
    for (int i = YoteiHyouFirstHiddenColumn; i < YoteiHyouColumnCount; ++i) {
        TKuColumn column = grid_->Columns()[static_cast<std::size_t>(i)];
        if (column.Visible != show) {
            column.Visible = show;
            grid_->SetColumn(i, column);
        }
    }
}

// Collects each distinct Area in table order; a non-string value becomes one blank entry (areas A,
// B, A and a null give A, B, blank). The list is set on grid column 7 and on the area box.
void TYorraClockYoteiHyouForm::RebuildAreaLists() {
    areaPickList_.clear();
    if (TField* area = table_.FindField("Area")) {
        for (int row = 0; row < table_.RecordCount(); ++row) {
            const TFieldValue& value = table_.ViewValue(row, area->Index());
            const QString text = std::holds_alternative<std::string>(value)
                                     ? QString::fromStdString(std::get<std::string>(value))
                                     : QString();
            if (!areaPickList_.contains(text))
                areaPickList_ << text;
        }
    }
    TKuColumn column = grid_->Columns()[7];
    column.PickList = areaPickList_;
    grid_->SetColumn(7, column);
    // Blocking signals keeps clearing and refilling the box from emitting change signals. The
    // typed text is then put back.
    const QSignalBlocker blocker(areaBox_);
    const QString text = areaBox_->currentText();
    areaBox_->clear();
    areaBox_->addItems(areaPickList_);
    areaBox_->setEditText(text);
}

// Called from UpdateData, so a newly typed area joins both pick lists without a full rebuild;
// empty and already-known names are skipped.
void TYorraClockYoteiHyouForm::AddArea(const QString& area) {
    if (area.isEmpty() || areaPickList_.contains(area))
        return;
    areaPickList_ << area;
    TKuColumn column = grid_->Columns()[7];
    column.PickList = areaPickList_;
    grid_->SetColumn(7, column);
    const QSignalBlocker blocker(areaBox_);
    const QString text = areaBox_->currentText();
    areaBox_->addItem(area);
    areaBox_->setEditText(text);
}

// Indexes are read directly as numbers, which works only because TimeComboBox adds no blank entry.
TYoteiHyouIntervalBoxes TYorraClockYoteiHyouForm::IntervalBoxes() const {
    return {intervalBoxes_[0]->currentIndex(), intervalBoxes_[1]->currentIndex(),
            intervalBoxes_[2]->currentIndex(), intervalBoxes_[3]->currentIndex()};
}

// Each setCurrentIndex that changes an index runs ShowExampleLine through the connections made in
// CreateSchedulePage.
void TYorraClockYoteiHyouForm::SetIntervalBoxes(const TYoteiHyouIntervalBoxes& boxes) {
    intervalBoxes_[0]->setCurrentIndex(boxes.StartHour);
    intervalBoxes_[1]->setCurrentIndex(boxes.StartMinutes);
    intervalBoxes_[2]->setCurrentIndex(boxes.EndHour);
    intervalBoxes_[3]->setCurrentIndex(boxes.EndMinutes);
}

void TYorraClockYoteiHyouForm::ShowExampleLine() {
    exampleLabel_->setText(QString::fromStdString(YoteiHyouExampleLine(IntervalBoxes())));
}

void TYorraClockYoteiHyouForm::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

// Append starts an insert; the resulting StateChange fills in CheckVisible for the new row.
void TYorraClockYoteiHyouForm::AddBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    try {
        source_.Append();
    } catch (const std::exception& e) {
        ShowError(s_, this, e);
    }
}

// Two confirmations are required; any answer other than Yes plays the cancel sound and leaves the
// row untouched.
void TYorraClockYoteiHyouForm::DeleteBitBtnClick() {
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this, Q("このよていを消しちゃうけど、いいかなぁ？"), TMsgType::Information,
                         TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         Q("本当にこのよてい消していい？\r\n"
                           "確認しないで消すとしぃ～らないぞぉ～しらないぞぉ～♪"),
                         TMsgType::Warning, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.ClickWavFileName());
    // An empty or inactive table skips both branches, so nothing is deleted.
    if (source_.State() == TDataSetState::Insert)
        source_.Cancel(); // a row not yet posted is simply dropped
    else if (source_.Active() && table_.RecordCount() > 0)
        source_.Delete();
}

// Uses the same commit path as closing, so an open grid cell is also posted.
void TYorraClockYoteiHyouForm::DBOkBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    PostFromOutside();
}

// Drops the pending edit or insert of the current row.
void TYorraClockYoteiHyouForm::DBCancelBitBtnClick() {
    PlaySound(s_.Ini.CancelWavFileName());
    source_.Cancel();
}

// Runs when the source writes the record. The area is added as typed, before
// CorrectPostedScheduleRow adjusts the row.
void TYorraClockYoteiHyouForm::YoteiHyouDataSourceUpdateData() {
    AddArea(QString::fromStdString(table_.FieldByName("Area").AsString()));
    CorrectPostedScheduleRow(table_);
}

// A new row defaults to visible only when CheckVisible is still null, so a value already set is
// kept.
void TYorraClockYoteiHyouForm::YoteiHyouDataSourceStateChange() {
    const TDataSetState state = source_.State();
    if (state == TDataSetState::Insert && table_.FieldByName("CheckVisible").IsNull())
        table_.FieldByName("CheckVisible").SetAsBoolean(true);
    dbOkButton_->setEnabled(IsEditing(state));
    dbCancelButton_->setEnabled(IsEditing(state));
}

// The lock depends on both the unlock state and the current row's SystemCheck flag. Grid columns
// are replaced only when their read-only flag or colour changes. The SystemCheck column gets its
// own colour while read-only and the default colour otherwise.
void TYorraClockYoteiHyouForm::YoteiHyouDataSourceDataChange() {
    const TField* systemCheck = source_.Active() ? table_.FindField("SystemCheck") : nullptr;
    const TYoteiHyouLock lock =
        YoteiHyouLockFor(Unlocked(), systemCheck && systemCheck->AsBoolean());
    for (int i = 0; i < YoteiHyouColumnCount; ++i) {
        TKuColumn column = grid_->Columns()[static_cast<std::size_t>(i)];
        const bool readOnly = lock.ColumnReadOnly[static_cast<std::size_t>(i)];
        QColor colour = column.Color;
        if (i == YoteiHyouSystemCheckColumn)
            colour = readOnly ? LockedSystemCheckColor : QColor();
        if (column.ReadOnly != readOnly || column.Color != colour) {
            column.ReadOnly = readOnly;
            column.Color = colour;
            grid_->SetColumn(i, column);
        }
    }
    const QPalette& app = palette();
    for (TDBComboBox* box :
         {hourBox_, minutesBox_, endHourBox_, endMinutesBox_, areaBox_, alarmBox_}) {
        box->SetReadOnly(lock.Locked);
        box->setEnabled(!lock.Locked);
    }
    QPalette look = placeEdit_->palette();
    // The read-only place and memo fields take the button colour, like the sound paths.
    look.setColor(QPalette::Base,
                  lock.Locked ? app.color(QPalette::Button) : app.color(QPalette::Base));
    for (QWidget* w : {static_cast<QWidget*>(placeEdit_), static_cast<QWidget*>(memo_)})
        w->setPalette(look);
    placeEdit_->setReadOnly(lock.Locked);
    memo_->setReadOnly(lock.Locked);
    systemCheckLabel_->setVisible(lock.Locked);
    // Delete also stays off while the table is unloaded, matching LoadTable.
    deleteButton_->setEnabled(!lock.Locked && loaded_);
}

// A cancelled dialog returns an empty name and leaves the path unchanged; the choice is stored
// only on close.
void TYorraClockYoteiHyouForm::SoundEditButtonClick(TSoundRow& row) {
    const QString file = s_.Files.GetOpenFileName(
        this, QString(), QString::fromStdString(s_.Ini.UserAlarmSoundFolder()),
        Q("wavファイル(*.wav)"));
    if (!file.isEmpty())
        row.Edit->setText(file);
}

// Plays the path as it stands in the edit, even if it has not been stored yet; a false result from
// PlaySoundFile shows a message.
void TYorraClockYoteiHyouForm::SoundTestButtonClick(TSoundRow& row) {
    if (!s_.Ini.PlaySoundFile(row.Edit->text().toStdString()))
        s_.Messages.Show(this, Q("あれれ？音鳴らすの失敗したよ。"), TMsgType::Information,
                         TMsgButtons::Ok);
}

// Puts back the default through the row's Default getter; as with Edit, the settings change only
// when the window closes.
void TYorraClockYoteiHyouForm::SoundResetButtonClick(TSoundRow& row) {
    row.Edit->setText(QString::fromStdString((s_.Ini.*row.Default)()));
    PlaySound(s_.Ini.ClickWavFileName());
}
